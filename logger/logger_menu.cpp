#include "logger/logger_menu.h"

#include "logger/logger_settings_file.h"
#include "logger/logger_setup_screens.h"
#include "logger/logger_startup.h"
#include "logger/logging_screen.h"

namespace vel {
namespace {

constexpr int kFirstRow = 15;
constexpr int kCol = 33;
constexpr int kItems = 6;

enum class Item { kLoggingData = 1, kSimulation, kColours, kVideo, kReturnToMain, kEnd };

MenuGrid LoggerMenuGrid() {
  return {kFirstRow, kCol, 0, kItems, &LoggerMenuLabels()};
}

// The file looked for, cut from the left so the message fits its window.
std::string MissingProgramLine(const std::string& path) {
  constexpr size_t kMaxLength = 70;
  const std::string tail = " does not exist in current directory or disk drive";
  std::string shown = path;
  size_t room = kMaxLength - tail.size() - std::string("Program ").size();
  if (shown.size() > room) shown = "..." + shown.substr(shown.size() - (room - 3));
  return "Program " + shown + tail;
}

// Shows a settings file that could not be written before the run goes on.
void ReportUnwrittenSettings(Rec72k& program, const std::string& error) {
  program.kit.ShowMessageBoxPaged(2, 0, 1, "The settings could not be written", error, 4, 4);
}

// "RETURN TO MAIN MENU": returns only when the main program is missing or
// could not be started, and the menu goes on.
void ReturnToMainProgram(Rec72k& program, std::string& error) {
  Programs& programs = program.platform.programs;
  ConsoleKit& kit = program.kit;
  if (!SaveAndClear(program, error)) ReportUnwrittenSettings(program, error);
  if (!programs.siblingExists(kMainProgram)) {
    kit.ShowMessageBoxPaged(2, 0, 1, MissingProgramLine(programs.siblingPath(kMainProgram)),
                            "copy the file to directory or change disk in floppy drive", 4, 4);
    kit.ShowCentred("Please wait...", 19);
    return;
  }
  kit.ShowCentred("Please wait...", 19);
  Status started = programs.startSibling(kMainProgram);
  kit.ShowMessageBoxPaged(2, 0, 1, "Program " + std::string(kMainProgram) + " could not be started",
                          "(error " + std::to_string(started.code) + ")", 4, 4);
}

// The key loop of one showing of the menu; the chosen item.
Item ChooseItem(Rec72k& program) {
  const MenuGrid grid = LoggerMenuGrid();
  MenuHighlight at = MenuHighlight::First(grid);
  return static_cast<Item>(program.kit.RunMenu(grid, at));
}

}  // namespace

const std::vector<std::string>& LoggerMenuLabels() {
  static const std::vector<std::string> kLabels = {
      "",
      "Logging Data",
      "Logging Simulation",
      "Select Colours",
      "Video Setup",
      "RETURN TO MAIN MENU",
      "End Program",
  };
  return kLabels;
}

void DrawLoggerMenu(Rec72k& program) {
  ConsoleKit& kit = program.kit;
  kit.OpenMenuScreen(13, 23, 5, 0, 0, 0);
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.ShowCentred("***   VEL72KRT   Real Time Logging   ***", 3);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ShowCentred("Program Setup", 8);
  kit.ShowCentred(std::string(13, '\xC4'), 9);
  const LoggerSettings& settings = program.settings;
  kit.PrintAt(10, 30, "Video Mode     : ");
  kit.PrintAt(10, 48, settings.modeName);
  kit.PrintAt(11, 30, "Colour Display :");
  kit.PrintAt(11, 48, settings.display.colourDisplay == 1 ? "Colour" : "Mono  ");
  for (int item = 1; item <= kItems; ++item)
    kit.PrintAt(kFirstRow - 1 + item, kCol, LoggerMenuLabels()[item]);
  kit.ShowAnswerPrompt(24, 0);
  const MenuGrid grid = LoggerMenuGrid();
  kit.ShowHighlight(grid, MenuHighlight::First(grid));
}

bool SaveAndClear(Rec72k& program, std::string& error) {
  Status written = WriteLoggerSettingsFile(program.platform.files, program.settings);
  Screen& screen = program.platform.screen;
  if (screen.mode() != screen_mode::kText) screen.setMode(screen_mode::kText);
  program.kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  screen.clear();
  if (written.ok()) {
    error.clear();
    return true;
  }
  error = std::string(kLoggerSettingsName) + " (error " + std::to_string(written.code) + ")";
  return false;
}

void RunLoggerProgram(Rec72k& program, std::string& error) {
  StartLogger(program);
  for (;;) {
    DrawLoggerMenu(program);
    switch (ChooseItem(program)) {
      case Item::kLoggingData:
        RunLoggingScreen(program, 1);
        break;
      case Item::kSimulation:
        RunLoggingScreen(program, 0);
        break;
      case Item::kColours:
        SelectLoggerColours(program);
        break;
      case Item::kVideo:
        SelectLoggerVideoMode(program);
        break;
      case Item::kReturnToMain:
        ReturnToMainProgram(program, error);
        break;
      case Item::kEnd:
        SaveAndClear(program, error);
        return;
    }
  }
}

}  // namespace vel
