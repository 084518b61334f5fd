#pragma once
// Runs the processing program on the headless platform in a fresh folder.

#include <gtest/gtest.h>

#include <string>

#include "shell/main_menu.h"
#include "tests/support/program_fixture.h"

namespace vel::testing {

class ProgramTest : public Vel72kFixture {
 protected:
  void Start(int highestMode = 12) {
    HeadlessConfig config;
    config.highestMode = highestMode;
    StartProgram(config);
  }

  /// Runs the program with the keys; true when it ended by itself (false
  /// when the script ran out while it waited for a key).
  bool Run(const std::string& keys, const MenuActions& actions = {}) {
    if (!host) Start();
    return RunScript(keys, [&] { end = RunProcessingProgram(*program, actions, error); });
  }

  RunEnd end = RunEnd::kEndProgram;
  std::string error;
};

}  // namespace vel::testing
