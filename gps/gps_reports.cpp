/*
 * Shows the messages of a merge run and formats its counters. The reports share ShowReport, which
 * waits for a key before it returns; ShowGpsMessage goes to a message box instead.
 */
#include "gps/gps_reports.h"

#include <initializer_list>

namespace vel {
namespace {

// Lines centred from `firstRow` down, a key awaited, rows 20-22 cleared.
void ShowReport(ConsoleKit& kit, int firstRow, std::initializer_list<std::string_view> lines) {
  // The text must end by row 22, where the cleared band ends: three lines fit from row 20, four
  // from row 19.
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ClearRows(firstRow, 22);
  int row = firstRow;
  for (std::string_view line : lines) kit.ShowCentred(line, row++);
  kit.WaitForKey();
  kit.ClearRows(20, 22);
}

}  // namespace

void ShowGpsMessage(ConsoleKit& kit, std::string_view line1, std::string_view line2) {
  kit.ShowMessageBox(line2.empty() ? 1 : 2, line1, line2, 5, 15);
}

void ShowFormatFailure(ConsoleKit& kit, GpsFormatFailure failure) {
  // Only the wording depends on the failure; stopping or going on is up to the caller.
  ShowReport(kit, 20,
             {"This format of position file not supported",
              failure == GpsFormatFailure::kPressToContinue ? "Press any key to continue"
                                                            : "Press any key to stop the program"});
}

void ShowSkippedRecordsReport(ConsoleKit& kit) {
  ShowReport(kit, 20,
             {"Some records from input file(s) were skipped",
              "Check file ERROR.LST for more information", "press any key to continue"});
}

void ShowNothingWrittenReport(ConsoleKit& kit) {
  ShowReport(kit, 19,
             {"No records written to created file.  It appears that",
              "TR72K and GPS files do not have common time range",
              "or TR72K file does not include requested parameters,", "press any key to continue"});
}

void ShowTooFewFixesReport(ConsoleKit& kit) {
  ShowReport(kit, 19,
             {"No records written to created file.  The GPS file holds",
              "fewer than two positions that could be read,",
              "so no reading can be placed between two of them.", "press any key to continue"});
}

std::string IntegerOutput(int64_t value) {
  // to_string supplies the minus itself, so only zero and positive values get the leading blank: 0
  // becomes " 0 ".
  return (value < 0 ? "" : " ") + std::to_string(value) + " ";
}

}  // namespace vel
