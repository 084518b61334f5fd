#include "shell/enter_data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/shell/data_entry_fixture.h"
#include "tests/support/held_fifo.h"

namespace vel::testing {
namespace {

TEST(DataFileNameRuleTest, ExtensionRule) {
  EXPECT_EQ(ApplyDataFileNameRule("SURVEY"), "SURVEY.K72");
  EXPECT_EQ(ApplyDataFileNameRule("SURVEY."), "SURVEY");
  EXPECT_EQ(ApplyDataFileNameRule("A.TXT"), "A.TXT");
  EXPECT_EQ(ApplyDataFileNameRule("DIR.X\\NAME"), "DIR.X\\NAME");
}

TEST_F(EnterDataFilesTest, MenuScreenAndFileQuestion) {
  EXPECT_FALSE(RunEntry(""));
  EXPECT_NE(Row(2).find("*****   VEL72KRT   Enter Data Files Menu   *****"), std::string::npos);
  EXPECT_NE(Row(4).find("Entered 0 profile lines containing 0 data points and 0 comments."),
            std::string::npos);
  EXPECT_NE(Row(7).find("Entered profile lines (with Component/Mode/Orientation)"),
            std::string::npos);
  EXPECT_NE(Row(19).find("Current Directory: " + dir.str()), std::string::npos);
  EXPECT_NE(Row(20).find("Default extension for file name is .K72"), std::string::npos);
  EXPECT_NE(Row(22).find("Enter name of data file: "), std::string::npos);
  EXPECT_NE(Row(24).find("<F1> list data files     <Esc> exit"), std::string::npos);
}

TEST_F(EnterDataFilesTest, TypedNameWithoutExtensionOpensTheK72File) {
  dir.write("SURVEY.K72", TwoLineFile());
  EXPECT_FALSE(RunEntry("\"SURVEY\" Enter"));
  EXPECT_NE(Row(5).find("Currently opened file: SURVEY.K72"), std::string::npos);
  EXPECT_NE(Row(20).find("Specify name of survey line   ( <ENTER> for all lines ): "),
            std::string::npos);
}

struct OpenCase {
  const char* typed;
  const char* onDisk;
  const char* opened;
};

TEST_F(EnterDataFilesTest, TypedNamesFollowTheExtensionRule) {
  const OpenCase cases[] = {
      {"\"SURVEY.\" Enter", "SURVEY", "SURVEY"},  // a final dot: no extension
      {"\"A.TXT\" Enter", "A.TXT", "A.TXT"},
      {"\"survey\" Enter", "SURVEY.K72", "survey.K72"},  // found whatever its case
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.typed);
    TempDir folder;
    folder.write(c.onDisk, TwoLineFile());
    StartIn(folder.str());
    EXPECT_FALSE(RunEntry(c.typed));
    EXPECT_NE(Row(5).find(std::string("Currently opened file: ") + c.opened), std::string::npos)
        << Row(5);
  }
}

TEST_F(EnterDataFilesTest, EnterAloneAsksForTheFileAgainWithoutAMessage) {
  EXPECT_FALSE(RunEntry("Enter Enter"));
  EXPECT_TRUE(host->speaker().tones().empty());
  EXPECT_NE(Row(22).find("Enter name of data file: "), std::string::npos);
  EXPECT_EQ(screen().find("File not found"), std::string::npos);
}

TEST_F(EnterDataFilesTest, AllLinesAreLoadedAndShownInTheSummary) {
  dir.write("SURVEY.K72", TwoLineFile());
  EXPECT_FALSE(RunEntry("\"survey\" Enter Enter Enter Enter"));
  EXPECT_EQ(program->store.profileCount, 2);
  EXPECT_EQ(program->store.pointCount, 3);
  EXPECT_NE(Row(4).find("Entered 2 profile lines containing 3 data points and 0 comments."),
            std::string::npos);
  EXPECT_NE(Row(9).find("  L1(B/V/1)  L2(B/V/1)"), std::string::npos) << Row(9);
}

TEST_F(EnterDataFilesTest, ModeAndOrientationAnswersBecomeTheDefaults) {
  dir.write("SURVEY.K72", TwoLineFile());
  EXPECT_FALSE(RunEntry("\"SURVEY\" Enter \"L1\" Enter \"h\" \"x\" Up \"1\""));
  EXPECT_EQ(program->store.profileCount, 1);
  EXPECT_EQ(program->store.lines[1].mode, 'H');
  EXPECT_EQ(program->settings.defaultMode, DipoleMode::kHorizontal);
  // "x" and the arrow key were refused with a beep each.
  int refused = 0;
  for (const auto& tone : host->speaker().tones()) refused += tone.hz == 150;
  EXPECT_EQ(refused, 2);
}

TEST_F(EnterDataFilesTest, MissingFileShowsTheErrorTextAndAsksAgain) {
  EXPECT_FALSE(RunEntry("\"NOFILE\" Enter"));
  EXPECT_NE(screen().find("File not found"), std::string::npos);
}

// A FIFO would hold the open for ever and a device is one endless record:
// both are refused as a file that cannot be read, even with data behind them.
TEST_F(EnterDataFilesTest, DataFilesThatAreNoRegularFilesAreRefused) {
  HeldFifo fifo(dir.file("FIFO.K72"), TwoLineFile());
  ASSERT_TRUE(fifo.ok());
  std::filesystem::create_symlink("/dev/zero", dir.file("ZERO.K72"));
  for (const char* name : {"FIFO", "ZERO"}) {
    SCOPED_TRACE(name);
    Start();
    EXPECT_FALSE(RunEntry("\"" + std::string(name) + "\" Enter"));
    EXPECT_NE(screen().find("Path/File access error"), std::string::npos) << screen();
    EXPECT_EQ(program->store.pointCount, 0);
  }
}

TEST_F(EnterDataFilesTest, EscapeReturnsToTheMainMenuWithTheLinesKept) {
  dir.write("SURVEY.K72", TwoLineFile());
  EXPECT_FALSE(RunEntry("\"SURVEY\" Enter Enter Enter Enter Esc Esc"));
  EXPECT_NE(Row(9).find("Number of profiles    : 2"), std::string::npos) << Row(9);
  EXPECT_NE(Row(10).find("Number of data points : 3"), std::string::npos);
}

TEST_F(EnterDataFilesTest, SummaryShowsOnlyTheLastPageOfManyLines) {
  dir.write("MANY.K72", ManyLinesFile(100));
  EXPECT_FALSE(RunEntry("\"MANY\" Enter Enter Enter Enter"));
  ASSERT_EQ(program->store.profileCount, 100);
  EXPECT_NE(Row(8).find("NOT ALL THE LINES ARE DISPLAYED"), std::string::npos) << Row(8);
  // Four entries of 17 columns a row; the last one is on the screen.
  EXPECT_NE(screen().find("LINE100(Q/V/1)"), std::string::npos);
  EXPECT_EQ(screen().find("LINE001(Q/V/1)"), std::string::npos);
  EXPECT_NE(Row(9).find("  LINE"), std::string::npos) << Row(9);
}

TEST_F(EnterDataFilesTest, NotADataFileIsRefused) {
  dir.write("JUNK.K72", "hello\r\n");
  EXPECT_FALSE(RunEntry("\"JUNK\" Enter"));
  EXPECT_NE(screen().find("File JUNK.K72 is not in TR72K data file format,"), std::string::npos);
}

// The shipped sample survey through the dialogue, as a user enters it: every
// line of it has an orientation-1 reading at each station, so a line fits
// when it has the chosen mode (column 15 "B" or that mode); in a fitting line
// each orientation-1 reading of the mode and each skipped station ("X") is a
// data point and each "C" record a comment.
TEST_F(EnterDataFilesTest, SampleSurveyEntersEveryLineAndReading) {
  std::ifstream in(std::string(VEL_SOURCE_DIR) + "/data/SURVEY.K72", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(text.empty()) << "data/SURVEY.K72 is missing";
  for (const char mode : {'V', 'H'}) {
    SCOPED_TRACE(mode);
    int lines = 0, points = 0, comments = 0;
    std::istringstream records(text);
    bool fits = false;
    for (std::string r; std::getline(records, r);) {
      if (r.starts_with('L')) {
        fits = r.size() > 14 && (r[14] == 'B' || r[14] == mode);
        lines += fits;
      }
      if (!fits) continue;
      if (r.starts_with('C')) ++comments;
      if (r.size() > 3 && std::string("SRN").find(r[0]) != std::string::npos && r[1] == mode &&
          r[2] == '1')
        ++points;
      if (r.starts_with("X 1")) ++points;
    }
    host.reset();
    dir.write("SURVEY.K72", text);
    EXPECT_FALSE(RunEntry(std::string("\"SURVEY\" Enter Enter ") + mode + " 1"));
    EXPECT_EQ(program->store.profileCount, lines);
    EXPECT_EQ(program->store.pointCount - program->store.commentCount, points);
    EXPECT_EQ(program->store.commentCount, comments);
    EXPECT_NE(Row(4).find("Entered " + std::to_string(lines) + " profile lines containing " +
                          std::to_string(points) + " data points and " + std::to_string(comments) +
                          " comments."),
              std::string::npos)
        << Row(4);
  }
}

}  // namespace
}  // namespace vel::testing
