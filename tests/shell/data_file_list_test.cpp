// The F1 list of data files at data entry's file question.

#include "shell/data_file_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/shell/data_entry_fixture.h"

namespace vel::testing {
namespace {

TEST_F(EnterDataFilesTest, FileListShowsTheDataFilesOfTheCurrentFolder) {
  dir.write("SURVEY.K72", TwoLineFile());
  dir.write("line2.k72", TwoLineFile());
  dir.write("notes.txt", "x");
  EXPECT_FALSE(RunEntry("F1 Enter"));
  EXPECT_NE(Row(1).find(" Data files in path " + dir.str() + " "), std::string::npos) << Row(1);
  EXPECT_NE(Row(2).find("SURVEY.K72"), std::string::npos) << Row(2);
  EXPECT_NE(Row(2).find("line2.k72"), std::string::npos);
  EXPECT_EQ(screen().find("notes.txt"), std::string::npos);
  EXPECT_NE(Row(3).find(" <Delete> key to erase this window "), std::string::npos);
}

// Names beyond ASCII in a folder beyond ASCII: listed as the screen's
// CP437 shows them, a character it lacks as "_", and each opens when typed
// as listed.
TEST_F(EnterDataFilesTest, FileListShowsNamesBeyondAsciiAndTheyOpenAsTyped) {
  const std::string cafe = dir.file("caf\xc3\xa9");
  std::filesystem::create_directory(cafe);
  dir.write("caf\xc3\xa9/\xc3\xa9t\xc3\xa9.K72", TwoLineFile());  // été
  dir.write(
      "caf\xc3\xa9/a\xe2\x98\x83"
      "b.K72",
      TwoLineFile());  // a snowman
  const auto startInCafe = [&] { StartIn(cafe); };
  startInCafe();
  EXPECT_FALSE(RunEntry("F1 Enter"));
  EXPECT_NE(Row(1).find(" Data files in path " + cafe + " "), std::string::npos) << Row(1);
  EXPECT_NE(Row(2).find("a_b.K72"), std::string::npos) << Row(2);
  EXPECT_NE(Row(2).find("\xc3\xa9t\xc3\xa9.K72"), std::string::npos) << Row(2);
  EXPECT_NE(Row(19).find("Current Directory: " + cafe), std::string::npos) << Row(19);

  const struct {
    const char* typed;
    const char* opened;
  } kCases[] = {
      {"\"\xc3\xa9t\xc3\xa9\" Enter", "Currently opened file: \xc3\xa9t\xc3\xa9.K72"},
      {"\"a_b.k72\" Enter", "Currently opened file: a_b.k72"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    startInCafe();
    EXPECT_FALSE(RunEntry(std::string("F1 Enter ") + c.typed));
    EXPECT_NE(Row(5).find(c.opened), std::string::npos) << screen();
    EXPECT_NE(Row(20).find("Specify name of survey line"), std::string::npos) << Row(20);
  }
}

struct ScrollCase {
  int files;
  const char* keys;        // after the list is shown
  int expectedBeeps;       // 60 Hz for 2 ticks
  const char* firstShown;  // first name on the window's first row
};

TEST_F(EnterDataFilesTest, FileListScrollsPastSeventyFiveNames) {
  const ScrollCase cases[] = {
      {80, "Down", 1, "F1000.K72"},
      {81, "Down", 0, "F1005.K72"},
      {81, "Down Down", 1, "F1005.K72"},
      {81, "Down Up Up", 1, "F1000.K72"},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.files) + " " + c.keys);
    TempDir folder;
    for (int i = 0; i < c.files; ++i) folder.write("F" + std::to_string(1000 + i) + ".K72", "");
    StartIn(folder.str());
    EXPECT_FALSE(RunEntry(std::string("F1 Enter ") + c.keys));
    int beeps = 0;
    for (const auto& tone : host->speaker().tones()) beeps += tone.hz == 60 && tone.ticks == 2;
    EXPECT_EQ(beeps, c.expectedBeeps);
    // 16 rows of 5 names from row 2, at columns 6, 20, 34, ...
    EXPECT_EQ(Row(2).find(c.firstShown), Row(2).find("F1")) << Row(2);
    EXPECT_NE(Row(2).find(c.firstShown), std::string::npos) << Row(2);
    EXPECT_NE(Row(17).find("F10"), std::string::npos) << Row(17);
  }
}

}  // namespace
}  // namespace vel::testing
