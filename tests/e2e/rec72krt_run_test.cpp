// Whole runs of the built field logger, driven by key scripts.

#include <gtest/gtest.h>

#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

std::vector<std::string> Headless(const TempDir& dumps) {
  return HeadlessArgs(dumps.str());
}

TEST(Rec72krtRunTest, MenuToEndProgramWritesTheSettings) {
  TempDir work, dumps;
  ProgramRun run = RunProgram(BuiltProgram("rec72krt"), Headless(dumps), work.str(),
                              "snap:menu Down Down Enter Space Esc Up Enter\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::string menu = dumps.read("menu.txt");
  EXPECT_NE(menu.find("***   VEL72KRT   Real Time Logging   ***"), std::string::npos) << menu;
  EXPECT_NE(menu.find("RETURN TO MAIN MENU"), std::string::npos);
  // SPACE raised colour entry 1 from 4 to 5 in "Select Colours".
  EXPECT_EQ(work.read("VEL72KRT.INI"),
            " 5 \r\n 3 \r\n 2 \r\n 1 \r\n 6 \r\n 7 \r\n 5 \r\n 6 \r\n"
            " 4 \r\n 1 \r\n 2 \r\n 3 \r\n 2 \r\n");
}

TEST(Rec72krtRunTest, ScriptUsedUpEndsWithCodeThree) {
  TempDir work, dumps;
  ProgramRun run = RunProgram(BuiltProgram("rec72krt"), Headless(dumps), work.str(), "Down\n");
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_NE(dumps.read("end.txt").find("Logging Simulation"), std::string::npos);
  EXPECT_FALSE(work.exists("VEL72KRT.INI"));
}

}  // namespace
}  // namespace vel::testing
