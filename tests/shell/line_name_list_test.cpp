// The F1 list of line names at data entry's line question.

#include "shell/line_name_list.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/shell/data_entry_fixture.h"

namespace vel::testing {
namespace {

TEST_F(EnterDataFilesTest, LineListNamesEveryLineAndMarksUnnamedOnes) {
  dir.write("SURVEY.K72", TwoLineFile() + "L            BB1  S Y.5\r\nT   10-14-1996 09:30:00\r\n");
  EXPECT_FALSE(RunEntry("\"SURVEY\" Enter F1 snap:unnamed"));
  EXPECT_NE(screen().find("One or more lines are not named, see ? mark"), std::string::npos);
  // After the window's key the list shows again: one row of names.
  host.reset();
  Start();
  EXPECT_FALSE(RunEntry("\"SURVEY\" Enter F1 Enter"));
  EXPECT_NE(Row(17).find(" List of lines in file SURVEY.K72 "), std::string::npos) << Row(17);
  EXPECT_NE(Row(18).find("L1       L2       ?"), std::string::npos) << Row(18);
  EXPECT_NE(Row(19).find("  press <Del> to erase this window  "), std::string::npos);
}

TEST_F(EnterDataFilesTest, LineListOfMoreThan116NamesSaysSo) {
  dir.write("MANY.K72", ManyLinesFile(140));
  EXPECT_FALSE(RunEntry("\"MANY\" Enter F1"));
  EXPECT_NE(Row(19).find("  There more than 116 lines,  press <Del> to erase this window  "),
            std::string::npos)
      << Row(19);
  // 17 rows of 8 names show the first 136.
  EXPECT_NE(Row(2).find("LINE001  LINE002"), std::string::npos) << Row(2);
  EXPECT_NE(Row(18).find("LINE136"), std::string::npos) << Row(18);
  EXPECT_EQ(screen().find("LINE137"), std::string::npos);
}

}  // namespace
}  // namespace vel::testing
