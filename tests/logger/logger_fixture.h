#pragma once
// Runs the logger, or its logging screen alone, on the headless platform in
// a fresh folder.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "logger/logger_menu.h"
#include "logger/logging_screen.h"
#include "logger/rec72k.h"
#include "tests/support/program_fixture.h"

namespace vel::testing {

class LoggerTest : public Rec72kFixture {
 protected:
  void Start(int highestMode = 12, std::string clockStart = "01-01-2000 12:00:00") {
    HeadlessConfig config;
    config.highestMode = highestMode;
    config.clockStart = std::move(clockStart);
    config.drives = drives;
    StartProgram(config);
  }

  /// The whole program; true when it ended by itself (false when the script
  /// ran out while it waited for a key).
  bool RunProgram(const std::string& keys) {
    if (!host) Start();
    return RunScript(keys, [&] { RunLoggerProgram(*program, error); });
  }

  /// The logging screen alone, in VGA; true when it went back to the menu.
  bool RunScreen(const std::string& keys, int instrument = 0) {
    if (!host) Start();
    program->settings.SetVideoMode(12);
    program->settings.display.colourDisplay = 1;
    return RunScript(keys, [&] { RunLoggingScreen(*program, instrument); });
  }

  /// `count` characters (CP437 codes) of the visible page from (row, col).
  std::string Cells(int row, int col, int count) const {
    return ScreenCells(host->screen(), row, col, col + count - 1);
  }

  std::string Screen() const { return ScreenText(); }
  bool Shows(const std::string& text) const { return ScreenHas(text); }

  std::map<char, std::string> drives;
  std::string error;
};

}  // namespace vel::testing
