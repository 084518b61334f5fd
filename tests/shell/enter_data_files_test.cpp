#include "shell/enter_data_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "shell/shell_actions.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/held_fifo.h"

namespace vel::testing {
namespace {

// A small data file in the logger's layout: two lines, both modes.
std::string TwoLineFile() {
  return "TR72K V1.00 R72K SURVEY.K72\r\n"
         "L   L1       BB1  N Y.5\r\n"
         "T   10-14-1996 09:12:00\r\n"
         "SV10     0.000    12.000     1.500\r\n"
         "RH10     0.000    15.000     2.500\r\n"
         "SV10     5.000    13.000     1.600\r\n"
         "RH10     5.000    16.000     2.600\r\n"
         "L   L2       BB1  S Y.5\r\n"
         "T   10-14-1996 09:30:00\r\n"
         "SV10    10.000    14.000     1.700\r\n"
         "RH10    10.000    17.000     2.700\r\n";
}

class EnterDataFilesTest : public ProgramTest {
 protected:
  bool RunEntry(const std::string& keys) { return Run("Enter " + keys, ShellMenuActions()); }
  std::string screen() const { return host->screen().snapshotText(); }
  /// A fresh program whose current folder is `folder`.
  void StartIn(const std::string& folder) {
    HeadlessConfig config;
    config.directory = folder;
    StartProgram(config);
  }
};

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
  EXPECT_EQ(program->settings.defaultMode, 'H');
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

// A file of `lines` one-reading lines named LINE001, LINE002, ...
std::string ManyLinesFile(int lines) {
  std::string text = "TR72K V1.00 R72K MANY.K72\r\n";
  for (int i = 1; i <= lines; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "LINE%03d", i);
    text += std::string("L   ") + name + "  QV1  N Y.5\r\n";
    text += "T   10-14-1996 09:12:00\r\n";
    text += "SV10     0.000    12.000     1.500\r\n";
  }
  return text;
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
