#include <gtest/gtest.h>

#include "shell/shell_actions.h"
#include "tests/shell/program_fixture.h"
#include "textout/contour_file_writer.h"

namespace vel::testing {
namespace {

// A data file of one line entered through "Enter Data Files" first, since
// start-up empties the store.
class ContourFromMainMenuTest : public ProgramTest {
 protected:
  static MenuActions Actions() {
    MenuActions actions = ShellMenuActions();
    actions[MainMenuItem::kContourFile] = [](Vel72k& program, OpResult& result) {
      ContourFileWriter(program, result);
    };
    return actions;
  }

  bool RunAfterEntry(const std::string& keys) {
    dir.write("SURVEY.K72",
              "TR72K V1.00 R72K SURVEY.K72\r\n"
              "L   L1       BV1  N Y.5\r\n"
              "T   10-14-1996 09:12:00\r\n"
              "SV10     0.000    12.000     1.500\r\n");
    return Run("Enter \"survey\" Enter Enter Enter Enter Esc Esc Down Down Enter " + keys,
               Actions());
  }

  bool ContourMenuShown() const {
    return host->screen().snapshotText().find("Contour File Menu") != std::string::npos;
  }
};

TEST_F(ContourFromMainMenuTest, TheWriterStartsFromItemThree) {
  EXPECT_FALSE(RunAfterEntry(""));
  EXPECT_TRUE(ContourMenuShown());
  EXPECT_NE(host->screen().snapshotText().find("There are 1 profile lines"), std::string::npos);
}

TEST_F(ContourFromMainMenuTest, EndProgramEndsTheProgram) {
  EXPECT_TRUE(RunAfterEntry("Up Enter"));
  EXPECT_EQ(end, RunEnd::kEndProgram);
}

TEST_F(ContourFromMainMenuTest, ReturnToMainMenuShowsTheStartScreen) {
  EXPECT_FALSE(RunAfterEntry("Up Up Enter"));
  EXPECT_FALSE(ContourMenuShown());
  EXPECT_NE(host->screen().snapshotText().find("Write File for Contour Package"),
            std::string::npos);
}

}  // namespace
}  // namespace vel::testing
