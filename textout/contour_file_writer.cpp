#include "textout/contour_file_writer.h"

#include "shell/scratch_damage_report.h"
#include "textout/contour_create.h"
#include "textout/contour_dialogues.h"
#include "textout/contour_menu_screen.h"
#include "textout/contour_options.h"
#include "textout/contour_viewer.h"

namespace vel {
namespace {

enum Item {
  kFormat = 1,
  kFileName,
  kDipoleMode,
  kOrientation,
  kComponents,
  kGeometry,
  kCreateFile,
  kMainMenu,
  kEndProgram,
};

// Item 7; the caller draws the whole menu again afterwards.
void CreateFile(Vel72k& program, ContourFileOptions& options) {
  ConsoleKit& kit = program.kit;
  if (options.contourFileName.empty()) {
    kit.ShowMessageBox(1, "! FILE NAME IS NOT SPECIFIED !", "", 20, 17);
    return;
  }
  const ContourFileOutcome outcome = WriteContourFile(program, options);
  if (!outcome.status.ok() && program.store.scratchDamaged()) {
    ReportScratchDamage(program);  // a cut scratch file has its own window, shown once
  } else if (!outcome.status.ok()) {
    ShowContourFileError(program, outcome.status);
  } else if (outcome.records == 0) {
    kit.Beep(tone::kNothingWritten);
    kit.ShowMessageBox(2, "There is not data written into file",
                       "Check Component, Mode and Orientation options", 14, 15);
  } else {
    ShowContourFile(program, options.contourFileName, outcome.records, options.contourComponents);
  }
  options.contourFileName.clear();
}

// Items 1 to 6, each with the answer prompt on row 24 while it asks (item 6
// keeps the arrow-key form).
void RunOptionItem(Vel72k& program, ContourFileOptions& options, int item) {
  ConsoleKit& kit = program.kit;
  const bool answerPrompt = item <= kComponents;
  if (answerPrompt) kit.ShowAnswerPrompt(24, 1);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  switch (item) {
    case kFormat:
      AskContourFileFormat(program, options);
      break;
    case kFileName:
      AskContourFileName(program, options);
      break;
    case kDipoleMode:
      AskContourDipoleMode(program, options);
      break;
    case kOrientation:
      AskContourOrientation(program, options);
      break;
    case kComponents:
      AskContourComponents(program, options);
      break;
    default:
      AskSurveyGeometry(program, options);
      break;
  }
  if (answerPrompt) kit.ShowAnswerPrompt(24, 0);
  RedrawContourMenuRow(program, options, item);
}

}  // namespace

void ContourFileWriter(Vel72k& program, OpResult& result) {
  ConsoleKit& kit = program.kit;
  ContourFileOptions options;
  DrawContourMenuScreen(program, options);
  const MenuGrid grid = ContourMenuGrid();
  MenuHighlight at = MenuHighlight::First(grid);
  for (;;) {
    const int item = kit.RunMenu(grid, at);
    switch (item) {
      case kMainMenu:
        result = OpResult::kMainMenu;
        return;
      case kEndProgram:
        kit.SetTextColour(colour::kLightGrey, colour::kBlack);
        kit.screen().clear();
        result = OpResult::kEndProgram;
        return;
      case kCreateFile:
        CreateFile(program, options);
        DrawContourMenuScreen(program, options);
        at = MenuHighlight::First(grid);
        break;
      default:
        RunOptionItem(program, options, item);
        break;
    }
  }
}

}  // namespace vel
