#include "shell/main_menu.h"

#include "core/number_text.h"
#include "shell/program_end.h"
#include "shell/scratch_damage_report.h"
#include "shell/startup.h"

namespace vel {
namespace {

constexpr int kFirstRow = 14;
constexpr int kFirstCol = 8;
constexpr int kSecondCol = 48;
constexpr int kPerColumn = 8;

MenuGrid MainMenuGrid() {
  return {kFirstRow, kFirstCol, kSecondCol, kPerColumn, &MainMenuLabels()};
}

void DrawSetupBlock(ConsoleKit& kit) {
  kit.PrintAt(7, 9, "Program Setup");
  kit.PrintAt(8, 9, std::string(13, '\xC4'));
  kit.PrintAt(9, 8, "Mercury Switch :");
  kit.PrintAt(10, 8, "Video Mode     : ");
  kit.PrintAt(11, 8, "Colour Display :");
  kit.PrintAt(7, 46, "Currently in program");
  kit.PrintAt(8, 46, std::string(20, '\xC4'));
  kit.PrintAt(9, 45, "Number of profiles    :");
  kit.PrintAt(10, 45, "Number of data points :");
  kit.PrintAt(11, 45, "Number of comments    :");
}

void DrawMenuLabels(ConsoleKit& kit) {
  const std::vector<std::string>& labels = MainMenuLabels();
  for (int item = 1; item <= static_cast<int>(MainMenuItem::kCleanProgramMemory); ++item) {
    int row = kFirstRow + (item - 1) % kPerColumn;
    int col = item <= kPerColumn ? kFirstCol : kSecondCol;
    kit.PrintAt(row, col, labels[item]);
  }
}

void DrawValues(Vel72k& program) {
  ConsoleKit& kit = program.kit;
  const ProfileStore& store = program.store;
  const ProgramSettings& settings = program.settings;
  kit.PrintAt(9, 68, NumberText(store.profileCount));
  kit.PrintAt(10, 68, NumberText(static_cast<float>(store.pointCount - store.commentCount)));
  kit.PrintAt(11, 68, NumberText(store.commentCount));
  kit.PrintAt(9, 26, settings.mercuryIndication == 'Y' ? "Auto    " : "Not Auto");
  kit.PrintAt(10, 26, settings.videoModeName);
  kit.PrintAt(11, 26, settings.display.colourDisplay == 1 ? "Colour" : "Mono  ");
}

void ShowNotAvailable(Vel72k& program) {
  program.kit.ShowMessageBox(1, "This function is not available yet", "", 10, 16);
}

// Runs the highlighted item; true when the program is to end.
bool RunItem(Vel72k& program, const MenuActions& actions, MainMenuItem item) {
  OpResult result = OpResult::kMainMenu;
  switch (item) {
    case MainMenuItem::kContourFile:
      if (program.store.profileCount <= 0) {
        ShowEmptyStoreWindow(program);
        return false;
      }
      break;
    case MainMenuItem::kEndProgram:
      return true;
    case MainMenuItem::kRealTimeLogging:
      RealTimeLogging(program);
      return false;
    case MainMenuItem::kCleanProgramMemory:
      CleanProgramMemory(program);
      return false;
    default:
      break;
  }
  if (!actions[item]) {
    ShowNotAvailable(program);
    return false;
  }
  actions[item](program, result);
  // GPS positioning ends the program with any result but the main menu's.
  if (item == MainMenuItem::kGpsPositioning) return result != OpResult::kMainMenu;
  const bool mayEnd = item == MainMenuItem::kPlotData || item == MainMenuItem::kContourFile ||
                      item == MainMenuItem::kCopyFromPolycorder;
  return mayEnd && result == OpResult::kEndProgram;
}

// The key loop of one showing of the start screen; true to end the program.
bool MenuLoop(Vel72k& program, const MenuActions& actions) {
  const MenuGrid grid = MainMenuGrid();
  MenuHighlight at = MenuHighlight::First(grid);
  // The item is kept at every move, so the settings file names the last one.
  auto keep = [&program](int item) { program.settings.menuItem = static_cast<int16_t>(item); };
  const int item = program.kit.RunMenu(grid, at, {}, keep);
  keep(item);
  return RunItem(program, actions, static_cast<MainMenuItem>(item));
}

}  // namespace

const std::vector<std::string>& MainMenuLabels() {
  static const std::vector<std::string> kLabels = {
      "",
      "Enter Data Files",
      "P l o t   D a t a",
      "Write File for Contour Package",
      "Convert DL Files to VEL72K Format",
      "Display Data",
      "Print Data",
      "Mercury Switch Indication",
      "End Program",
      "Copy Files from Polycorder",
      "Load Polycorder from PC",
      "Polycorder Communication Test",
      "Real Time Logging",
      "GPS Positioning",
      "Select Colours",
      "Change Video Setup",
      "Clean Program Memory",
  };
  return kLabels;
}

void DrawStartScreen(Vel72k& program) {
  ConsoleKit& kit = program.kit;
  kit.OpenMenuScreen(12, 23, 0, 0, 0, 0);
  kit.PrintAt(2, 67, "Version 1.10");
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.DrawSingleBox(2, 25, 5, 55);
  kit.ShowCentred(" V E L 7 2 K R T", 3);
  kit.ShowCentred("Ground Conductivity Survey Processing", 4);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  DrawSetupBlock(kit);
  DrawMenuLabels(kit);
  kit.ShowAnswerPrompt(24, 0);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  DrawValues(program);
  program.settings.menuItem = 1;
  const MenuGrid grid = MainMenuGrid();
  kit.ShowHighlight(grid, MenuHighlight::First(grid));
}

RunEnd RunProcessingProgram(Vel72k& program, const MenuActions& actions, std::string& error) {
  if (!PrepareProgram(program, error)) return RunEnd::kStartupFailed;
  if (!DetectAdapter(program)) return RunEnd::kNoAdapter;
  program.ResetStore();
  for (;;) {
    DrawStartScreen(program);
    // Found by whichever screen read the store last.
    ReportScratchDamage(program);
    if (MenuLoop(program, actions)) break;
  }
  EndProgram(program, error);
  return RunEnd::kEndProgram;
}

}  // namespace vel
