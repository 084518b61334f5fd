/*
 * Asks the user for pens and line types and keeps them in the settings' pen tables. AskLineTypes
 * stores the chosen letter, then either fills in the defaults or goes through the entries:
 * AskSelected by class of mode and orientation, AskSpecified by profile line. Both use AskEntry,
 * which offers the table's present pair and writes the answer back. A table index therefore means
 * a class from 1 to 4 under "S" but a line number under "P".
 */
#include <cmath>
#include <string>

#include "core/number_text.h"
#include "hardcopy/plotter_menu_parts.h"

namespace vel {
namespace {

using namespace plotter_menu;

struct PenAndType {
  int16_t pen;
  int16_t type;
};

// Asks for a pen and a line type; an empty answer keeps them.
PenAndType AskPenAndLineType(ConsoleKit& kit, PenAndType current, const std::string& label) {
  for (;;) {
    kit.SetTextColour(colour::kLightGrey, colour::kBlack);
    kit.ClearRows(kPromptRow, kQuestionRow);
    // Solid is stored as 7 but shown and typed as 1; the return below maps it back.
    const int shownType = current.type == kSolidLineType ? 1 : current.type;
    kit.SetTextColour(colour::kWhite, colour::kBlack);
    kit.ShowCentred("Current configuration is  PEN:" + NumberOutput(current.pen) +
                        "  and LINE TYPE:" + NumberOutput(static_cast<float>(shownType)),
                    kPromptRow);
    kit.PrintAt(kQuestionRow, 4, "New PEN & LINE TYPE for " + label + " (default above) :");
    int extKey = 0;
    std::string pair = kit.EditTextLine(16, colour::kWhite, colour::kBlack, extKey);
    kit.SetTextColour(colour::kLightGrey, colour::kBlack);
    if (pair.empty() || IsEsc(pair)) return current;
    std::string first;
    kit.SplitValuePair(pair, first, kQuestionRow, false);
    // An "N" left by the split puts the whole question again.
    if (pair == "N") continue;
    int pen = static_cast<int>(std::abs(RoundToInt16(LeadingNumber(first))));
    // A pen out of range silently becomes 1, so 25 gives pen 1, while a line type out of range is
    // asked again. Signs are dropped before either check: -3 counts as 3.
    if (pen < 1 || pen > kLargestPen) pen = 1;
    const int type = std::abs(RoundToInt16(LeadingNumber(pair)));
    // A typed 7 is refused, since solid is entered as 1.
    if (type >= 1 && type <= 6) {
      return {static_cast<int16_t>(pen), static_cast<int16_t>(type == 1 ? kSolidLineType : type)};
    }
    ShowWrongInput(kit, kAnswerRow);
    kit.ShowAnswerPrompt(kAnswerRow, 1);
  }
}

// Component 1 is conductivity and 2 inphase. When the user keeps the current pair, the same values
// are written back.
void AskEntry(ConsoleKit& kit, PenTables& tables, int index, int component,
              const std::string& label) {
  const PenAndType chosen = AskPenAndLineType(
      kit, {tables.pen[index][component], tables.lineType[index][component]}, label);
  tables.pen[index][component] = chosen.pen;
  tables.lineType[index][component] = chosen.type;
}

// Every class the plot can show: orientations 1 then 2, within each the
// modes V then H, within each conductivity then inphase.
void AskSelected(PlotterMenuState& menu) {
  const ScreenPlotSettings& plot = menu.program.plot;
  for (char orientation : {'1', '2'}) {
    if (plot.plotOrientations != Orientations::kBoth &&
        Letter(plot.plotOrientations) != orientation)
      continue;
    for (char mode : {'V', 'H'}) {
      if (plot.plotMode != DipoleMode::kBoth && Letter(plot.plotMode) != mode) continue;
      // V and H with orientation 1 give 1 and 2, with orientation 2 they give 3 and 4.
      const int index = (mode == 'H' ? 2 : 1) + (orientation == '2' ? 2 : 0);
      const std::string what = std::string("Mode ") + mode + ", Pos " + orientation;
      if (plot.plotComponents != Components::kInphase) {
        AskEntry(menu.program.kit, menu.settings.tables, index, 1, "Conductivity, " + what);
      }
      if (plot.plotComponents != Components::kConductivity) {
        AskEntry(menu.program.kit, menu.settings.tables, index, 2, "Inphase, " + what);
      }
    }
  }
}

void AskSpecified(PlotterMenuState& menu) {
  const ProfileStore& store = menu.program.store;
  const PanelLayout& panels = menu.program.panels;
  // The bound by kMaxLines keeps `line` inside the pen tables, whose last index is kMaxLines.
  for (int line = 1; line <= store.profileCount && line <= kMaxLines; ++line) {
    const ProfileLine& l = store.lines[line];
    const std::string tail = std::string("/") + l.mode + "/" + l.orientation + ")";
    // A line found in several panels is asked about once for each. The questions share one table
    // entry, so the last answer stands and each earlier one is offered as the default.
    for (int panel = 1; panel <= panels.panelTotal && panel <= kMaxLines; ++panel) {
      if (panels.panelLines[panel][line] < 1) continue;
      if (l.component != 'I') {
        AskEntry(menu.program.kit, menu.settings.tables, line, 1,
                 "Line " + l.lineName + "(C" + tail);
      }
      if (l.component != 'Q') {
        AskEntry(menu.program.kit, menu.settings.tables, line, 2,
                 "Line " + l.lineName + "(I" + tail);
      }
    }
  }
  // Entries still at 0, such as those of lines that were not asked about, become solid with pen 1.
  menu.settings.tables.FillUnset();
}

}  // namespace

void AskLineTypes(PlotterMenuState& menu) {
  ConsoleKit& kit = menu.program.kit;
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.ShowCentred("See VEL72KRT manual for default setting and other parameters of line",
                  kPromptRow);
  kit.PrintAt(kQuestionRow, 4,
              "(D)efault setting, (S)elected or s(P)ecified every line (default is D) :");
  const char key = ReadAnswerKey(kit, true);
  // The tables are not reset for "S" or "P", so the questions offer what an earlier choice or the
  // settings file left there.
  if (key == 'S') {
    menu.settings.lineTypes = "S";
    AskSelected(menu);
  } else if (key == 'P') {
    menu.settings.lineTypes = "P";
    AskSpecified(menu);
  } else {
    menu.settings.lineTypes = "D";
    menu.settings.tables.SetDefaultSetting();
  }
}

}  // namespace vel
