#include "shell/program_end.h"

#include "shell/settings_file.h"

namespace vel {

bool EndProgram(Vel72k& program, std::string& error) {
  Status written = WriteSettingsFile(program.platform.files, kSettingsWriteName, program.settings);
  program.store.CloseAndDeleteScratch();
  Screen& screen = program.platform.screen;
  if (screen.mode() != screen_mode::kText) screen.setMode(screen_mode::kText);
  program.kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  screen.clear();
  if (written.ok()) return true;
  error = "the settings could not be written to " + std::string(kSettingsWriteName) + " (error " +
          std::to_string(written.code) + ")";
  return false;
}

namespace {

// The file looked for, cut from the left so the message fits its window.
std::string LoggerMessageLine(const std::string& path) {
  constexpr size_t kMaxLength = 70;
  std::string line = "Program " + path + " does not exist in current directory or disk drive";
  if (line.size() <= kMaxLength) return line;
  std::string shortPath = path;
  size_t overflow = line.size() - kMaxLength + 3;
  shortPath = "..." + (overflow < shortPath.size() ? shortPath.substr(overflow) : "");
  return "Program " + shortPath + " does not exist in current directory or disk drive";
}

bool ConfirmDataLoss(Vel72k& program) {
  ConsoleKit& kit = program.kit;
  kit.SetTextColour(colour::kRed, colour::kLightGrey);
  kit.DrawSingleBox(14, 5, 19, 75);
  kit.ShowCentred("After executing this option data will have to be re-entered", 16);
  kit.ShowCentred("<ENTER> to proceed, any other key to omit this option", 17);
  kit.Beep(tone::kDataLossWarning);
  std::string key = program.platform.keyboard.read();
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  return IsEnter(key);
}

}  // namespace

void RealTimeLogging(Vel72k& program) {
  Programs& programs = program.platform.programs;
  ConsoleKit& kit = program.kit;
  if (!programs.siblingExists(kLoggerProgram)) {
    kit.ShowMessageBox(2, LoggerMessageLine(programs.siblingPath(kLoggerProgram)),
                       "copy the file to directory or change disk in floppy drive", 4, 4);
    return;
  }
  if (program.store.profileCount > 0 && !ConfirmDataLoss(program)) return;
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  program.platform.screen.clear();
  kit.ShowCentred("Please wait...", 19);
  // The scratch file stays for the next start-up to empty; the settings file
  // is not written.
  Status started = programs.startSibling(kLoggerProgram);
  kit.ShowMessageBox(2, "Program " + std::string(kLoggerProgram) + " could not be started",
                     "(error " + std::to_string(started.code) + ")", 4, 4);
}

void CleanProgramMemory(Vel72k& program) {
  program.store.CleanProgramMemory();
  program.panels.Clear();
  program.plot.ResetTics();
}

void ShowEmptyStoreWindow(Vel72k& program) {
  program.kit.Beep(tone::kAlert);
  program.kit.ShowMessageBox(2, "! NO DATA !",
                             "Data should be entered at proper option of Main Menu", 10, 16);
}

}  // namespace vel
