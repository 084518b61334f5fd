#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/scratch_file.h"
#include "tests/textout/contour_fixture.h"

namespace vel::testing {
namespace {

// Two readings on each of three V1 lines and one H1 line in between.
class ContourSurveyTest : public ContourWriterTest {
 protected:
  void SetUp() override {
    AddLine("L1", 'V', '1', {At(0, 12.5f, -3.25f), At(10, 13, 1)});
    AddLine("H1", 'H', '1', {At(0, 50, 5)});
    AddLine("L2", 'V', '1', {At(0, 14, 2), At(10, 15, 3)});
    AddLine("L3", 'V', '1', {At(20, 16, 4), At(30, 17, 5)});
  }
};

TEST_F(ContourWriterTest, MenuScreenWithTheDefaults) {
  AddLine("L1", 'V', '1', {At(0, 1, 2), {0, 10001, 10001, 0, point_flag::kComment}, At(5, 1, 2)});
  program->store.comments[1] = "note";
  EXPECT_FALSE(Run(""));
  EXPECT_EQ(Text(2, 18), "*****   VEL72KRT  Contour File Menu   *****");
  EXPECT_EQ(Text(4, 10), "There are 1 profile lines in memory containing 2 data points");
  const char* kRows[] = {
      "Format of created file     : GEOSOFT format",
      "Name of file to be created :",
      "Dipoles mode               : Vertical",
      "Instrument Orientation     : 1",
      "Components                 : Both",
      "Survey geometry            : Arbitrary",
      "C R E A T E   F I L E",
      "Return to Main Menu",
      "End program",
  };
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Text(7 + i, 16), kRows[i]) << i;
  EXPECT_EQ(Text(24, 24), "  Use arrow keys to select mode and <ENTER> to execute");
  const Cell highlighted = host->screen().cellAt(7, 16);
  EXPECT_EQ(highlighted.fg, 0);
  EXPECT_EQ(highlighted.bg, 7);
  EXPECT_EQ(host->screen().cellAt(7, 38).bg, 0);  // only the label is highlighted
  EXPECT_EQ(host->screen().cellAt(8, 16).bg, 0);
}

TEST_F(ContourWriterTest, ReturnAndEndProgramResults) {
  AddLine("L1", 'V', '1', {At(0, 1, 2)});
  EXPECT_TRUE(Run(MenuScript().Item(8)));
  EXPECT_EQ(result, OpResult::kMainMenu);
  EXPECT_TRUE(Run(MenuScript().Item(9)));
  EXPECT_EQ(result, OpResult::kEndProgram);
  EXPECT_EQ(host->screen().snapshotText().find_first_not_of(" \n"), std::string::npos);
  result = OpResult{};
  EXPECT_TRUE(Run("Up Enter"));  // Up from item 1 wraps to item 9
  EXPECT_EQ(result, OpResult::kEndProgram);
}

TEST_F(ContourWriterTest, CreateWithoutFileName) {
  AddLine("L1", 'V', '1', {At(0, 1, 2)});
  EXPECT_FALSE(Run(MenuScript().Item(7)));
  EXPECT_TRUE(ScreenHas("! FILE NAME IS NOT SPECIFIED !"));
  EXPECT_TRUE(ScreenHas("any key to continue..."));
  EXPECT_EQ(host->screen().cellAt(17, 20).bg, 4);  // the window's frame at column 20, row 17
}

TEST_F(ContourWriterTest, FileNamesByFormat) {
  AddLine("L1", 'V', '1', {At(0, 1, 2)});
  EXPECT_FALSE(Run(MenuScript()
                       .Item(2, "\"survey\" Enter")
                       .Item(2, "\"surveyline1\" Enter")
                       .Item(2, "\"survey.txt\" Enter")
                       .Item(1, "S")
                       .Item(2, "\"survey\" Enter")
                       .Item(1, "A")
                       .Item(2, "\"plain\" Enter")));
  for (const char* name : {"SURVEY.XYZ", "SURVEYLI.XYZ", "SURVEY.TXT", "SURVEY.DAT", "PLAIN"}) {
    EXPECT_TRUE(dir.exists(name)) << name;  // made at once, still empty
    EXPECT_EQ(dir.read(name), "") << name;
  }
  EXPECT_EQ(Text(7, 16), "Format of created file     : Generic ASCII XYZ file");
  EXPECT_EQ(Text(8, 16), "Name of file to be created : PLAIN");
  EXPECT_EQ(host->screen().cellAt(8, 16).bg, 7);  // the highlight stayed on the item
}

TEST_F(ContourWriterTest, ExtensionHintAndNamePrompt) {
  AddLine("L1", 'V', '1', {At(0, 1, 2)});
  EXPECT_FALSE(Run(MenuScript().Item(1, "S").Item(2)));
  EXPECT_EQ(Text(18, 10), "Unless otherwise specified the default extension name is .DAT");
  EXPECT_EQ(Text(19, 14), "Enter name for file to be created (<Esc> to exit) :_");
  EXPECT_EQ(Text(24, 3), "  <<< Answer prompt >>>");
}

TEST_F(ContourWriterTest, WrongFormatKeyBeepsAndEscLeavesTheNameEmpty) {
  AddLine("L1", 'V', '1', {At(0, 1, 2)});
  EXPECT_FALSE(Run(MenuScript().Item(1, "x G").Item(2, "\"\" Enter \"   \" Enter Esc")));
  EXPECT_EQ(TonesOf(100), 3);  // the "x", the empty and the blank name
  EXPECT_EQ(Text(7, 16), "Format of created file     : GEOSOFT format");
  EXPECT_EQ(Text(8, 16), "Name of file to be created :");
  EXPECT_EQ(Text(24, 24), "  Use arrow keys to select mode and <ENTER> to execute");
}

TEST_F(ContourWriterTest, ExistingFileQuestion) {
  AddLine("L1", 'V', '1', {At(0, 1, 2)});
  dir.write("SHORT.XYZ", "12345");
  dir.write("LONG.XYZ", "123456");
  EXPECT_FALSE(Run(MenuScript().Item(2, "\"short\" Enter").Item(2, "\"long\" Enter")));
  EXPECT_EQ(Text(8, 16), "Name of file to be created : SHORT.XYZ");
  EXPECT_TRUE(ScreenHas("**** This file already exist on the disk ****"));
  EXPECT_TRUE(ScreenHas("(A)ppend, (O)verwrite or (C)hange (default is C):"));
  EXPECT_EQ(TonesOf(200), 1);
  EXPECT_EQ(TonesOf(260), 1);
}

TEST_F(ContourWriterTest, ChangeAsksTheNameAgain) {
  AddLine("L1", 'V', '1', {At(0, 1, 2)});
  dir.write("LONG.XYZ", "123456");
  EXPECT_FALSE(Run(MenuScript().Item(2, "\"long\" Enter x \"other\" Enter")));
  EXPECT_EQ(Text(8, 16), "Name of file to be created : OTHER.XYZ");
  EXPECT_EQ(dir.read("LONG.XYZ"), "123456");
}

// Geosoft, conductivity, geometry 1 with interval 25 from 100, every line
// asked for; L2 is declined, the H1 line is not asked for.
TEST_F(ContourSurveyTest, IntervalGeometryDeclinedLineUsesNoValue) {
  EXPECT_TRUE(Run(MenuScript()
                      .Item(2, "\"survey\" Enter")
                      .Item(5, "C")
                      .Item(6, "1 \"25\" Enter \"100\" Enter N")
                      .Item(7, "Y N Y Esc")
                      .Item(8)));
  EXPECT_EQ(dir.read("SURVEY.XYZ"),
            "LINE  100 \r\n"
            "         0.000       100.000     12.500\r\n"
            "        10.000       100.000     13.000\r\n"
            "LINE  125 \r\n"
            "        20.000       125.000     16.000\r\n"
            "        30.000       125.000     17.000\r\n");
}

TEST_F(ContourSurveyTest, LineQuestionShowsTheStations) {
  EXPECT_FALSE(Run(MenuScript().Item(2, "\"survey\" Enter").Item(6, "1 Enter N").Item(7)));
  EXPECT_EQ(Text(19, 16), "Line L1   Init. station =  0  Final station = 10");
  EXPECT_EQ(Text(21, 11), "Write this line onto file  (Y)es or (N)ot (default is Y) :");
}

TEST_F(ContourSurveyTest, IntervalPrompts) {
  EXPECT_FALSE(Run(MenuScript().Item(6, "3 \"12.5\" Enter")));
  EXPECT_TRUE(ScreenHas("This is prompt for X coordinate of first profile line,"));
  EXPECT_TRUE(ScreenHas("next according to specified interval ( 12.5) between profile lines."));
  EXPECT_TRUE(ScreenHas("Enter X coordinate for first profile line :"));
}

TEST_F(ContourSurveyTest, SecondFileContinuesTheLineCoordinates) {
  EXPECT_TRUE(Run(MenuScript()
                      .Item(1, "A")
                      .Item(5, "C")
                      .Item(6, "1 \"10\" Enter \"0\" Enter Y")
                      .Item(2, "\"one\" Enter")
                      .Item(7, "Esc")
                      .Item(2, "\"two\" Enter")
                      .Item(7, "Esc")
                      .Item(8)));
  EXPECT_EQ(dir.read("ONE"),
            "         0.000         0.000     12.500\r\n"
            "        10.000         0.000     13.000\r\n"
            "         0.000        10.000     14.000\r\n"
            "        10.000        10.000     15.000\r\n"
            "        20.000        20.000     16.000\r\n"
            "        30.000        20.000     17.000\r\n");
  EXPECT_EQ(dir.read("TWO").substr(0, 41), "         0.000        30.000     12.500\r\n");
  EXPECT_EQ(dir.read("TWO").substr(41 * 5), "        30.000        50.000     17.000\r\n");
}

TEST_F(ContourWriterTest, LineNamesAsCoordinates) {
  AddLine("350", 'V', '1', {At(0, 1, 2), At(5, 3, 4)});
  AddLine("L5", 'V', '1', {At(0, 5, 6)});
  EXPECT_TRUE(Run(MenuScript()
                      .Item(1, "A")
                      .Item(2, "\"lines\" Enter")
                      .Item(6, "1 Enter Y")
                      .Item(7, "Esc")
                      .Item(8)));
  EXPECT_EQ(dir.read("LINES"),
            "         0.000       350.000      1.000      2.000\r\n"
            "         5.000       350.000      3.000      4.000\r\n"
            "         0.000         0.000      5.000      6.000\r\n");
}

TEST_F(ContourWriterTest, ArbitraryLineFromTwoPoints) {
  AddLine("A1", 'V', '1', {At(20, 1, 2), At(30, 3, 4), At(10, 5, 6)});
  AddLine("A2", 'V', '1', {At(0, 7, 8)});
  // A bad point is asked again; A2 gets the same point twice and is skipped
  // without a line record.
  EXPECT_TRUE(Run(MenuScript()
                      .Item(2, "\"line\" Enter")
                      .Item(5, "C")
                      .Item(6, "5 Y")
                      .Item(7,
                            "\"0;0\" Enter \"0,0\" Enter \"3,4\" Enter Enter "
                            "\"1,1\" Enter \"1,1\" Enter \"7\" Enter Esc")
                      .Item(8)));
  EXPECT_EQ(dir.read("LINE.XYZ"),
            "LINE  0 \r\n"
            "         0.000         0.000      1.000\r\n"
            "         6.000         8.000      3.000\r\n"
            "         6.000         8.000      5.000\r\n");
}

TEST_F(ContourWriterTest, ArbitraryLinePromptsAndTypedLineNumber) {
  AddLine("A1", 'V', '1', {At(0, 1, 2)});
  EXPECT_FALSE(Run(MenuScript()
                       .Item(2, "\"line\" Enter")
                       .Item(6, "5 Y")
                       .Item(7, "\"2.5,0\" Enter \"2.5,9\" Enter")));
  EXPECT_EQ(Text(20, 5), "Initial point (X0,Y0) of line                :2.5,0");
  EXPECT_EQ(Text(21, 5), "Final or any further point (X,Y) of the line :2.5,9");
  EXPECT_EQ(Text(22, 5), "Enter line number (default is 2.5) :_");
}

TEST_F(ContourWriterTest, TypedCoordinatesOfGeometryTwo) {
  AddLine("A1", 'V', '1', {At(0, 1, 2)});
  AddLine("A2", 'V', '1', {At(0, 3, 4)});
  AddLine("A3", 'V', '1', {At(0, 5, 6)});
  AddLine("A4", 'V', '1', {At(0, 7, 8)});
  // Letters give 0, an empty answer omits the line, a huge value is held at
  // the single limit and overflows its picture.
  EXPECT_TRUE(Run(MenuScript()
                      .Item(2, "\"typed\" Enter")
                      .Item(5, "I")
                      .Item(6, "2 Y")
                      .Item(7, "\"abc\" Enter Enter \"9e99\" Enter \"-7.5\" Enter Esc")
                      .Item(8)));
  EXPECT_EQ(dir.read("TYPED.XYZ"),
            "LINE  0 \r\n"
            "         0.000         0.000      2.000\r\n"
            "LINE  3.402823E+38 \r\n"
            "         0.000%340282350000000000000000000000000000000.000      6.000\r\n"
            "LINE -7.5 \r\n"
            "         0.000        -7.500      8.000\r\n");
}

TEST_F(ContourWriterTest, AnyTextAtTheIntervalPrompts) {
  AddLine("40", 'V', '1', {At(0, 1, 2)});
  AddLine("41", 'V', '1', {At(0, 3, 4)});
  struct Case {
    const char* answers;  // interval, and the first coordinate when asked
    const char* y1;       // Y of the two lines
    const char* y2;
  };
  const Case kCases[] = {
      {"\"abc\" Enter", "        40.000", "        41.000"},  // no number: the names
      {"Enter", "        40.000", "        41.000"},
      {"Esc", "        40.000", "        41.000"},
      {"\"5x\" Enter \"12q\" Enter", "        12.000", "        17.000"},
      {"\"-2\" Enter Enter", "         0.000", "        -2.000"},
      {"\"1E39\" Enter \"1E39\" Enter", "%340282350000000000000000000000000000000.000", "%INF"},
      // The interval's field shows five columns; a longer answer is taken whole.
      {"\"-12.125\" Enter \"1\" Enter", "         1.000", "       -11.125"},
  };
  MenuScript script;
  script.Item(1, "A");
  int file = 0;
  for (const Case& c : kCases) {
    script.Item(6, std::string("1 ") + c.answers + " Y")
        .Item(2, "\"F" + std::to_string(++file) + "\" Enter")
        .Item(7, "Esc");
  }
  EXPECT_TRUE(Run(script.Item(8)));
  for (int i = 0; i < file; ++i) {
    const std::string records = dir.read("F" + std::to_string(i + 1));
    const size_t second = records.find("\r\n") + 2;
    const std::string y1 = kCases[i].y1, y2 = kCases[i].y2;
    EXPECT_EQ(records.substr(14, y1.size()), y1) << kCases[i].answers;
    EXPECT_EQ(records.substr(second + 14, y2.size()), y2) << kCases[i].answers;
  }
}

// The interval prompt leaves five columns before the frame: a longer answer
// shows its end there and never reaches the frame.
TEST_F(ContourWriterTest, ALongAnswerScrollsWithinItsField) {
  AddLine("40", 'V', '1', {At(0, 1, 2)});
  EXPECT_FALSE(Run(MenuScript().Item(6, "1 \"-12.125\"")));
  EXPECT_EQ(Text(20, 73), ".125_");
  EXPECT_EQ(host->screen().cellAt(20, 79).ch, 0xBA);  // the frame
  EXPECT_FALSE(Run(MenuScript().Item(6, "1 \"-12.125\" Backspace Backspace Backspace")));
  EXPECT_EQ(Text(20, 73), "-12._");
}

TEST_F(ContourWriterTest, WhichReadingsAreWritten) {
  AddLine("100", 'V', '1',
          {At(1, 7000, 1),
           At(2, 7000.5f, 2),
           {3, 10001, 10001, 0, point_flag::kComment},
           At(4, 8000, 3),
           At(5, 1, 7001)});
  program->store.comments[1] = "note";
  EXPECT_TRUE(Run(MenuScript()
                      .Item(1, "A")
                      .Item(2, "\"both\" Enter")
                      .Item(6, "1 Enter Y")
                      .Item(7, "Esc")
                      .Item(5, "I")
                      .Item(2, "\"inph\" Enter")
                      .Item(7, "Esc")
                      .Item(8)));
  // Only the conductivity is checked in the "both" setting.
  EXPECT_EQ(dir.read("BOTH"),
            "         1.000       100.000   7000.000      1.000\r\n"
            "         5.000       100.000      1.000   7001.000\r\n");
  EXPECT_EQ(dir.read("INPH"),
            "         1.000       100.000      1.000\r\n"
            "         2.000       100.000      2.000\r\n"
            "         4.000       100.000      3.000\r\n");
}

TEST_F(ContourWriterTest, TimeStampsWhenTheDataCarriesThem) {
  AddLine("1", 'V', '1', {At(0, 1, 2, 50709.25f)});
  AddLine("2", 'V', '1', {At(0, 3, 4)});
  program->store.gpsData = 1;
  EXPECT_TRUE(Run(MenuScript()
                      .Item(1, "A")
                      .Item(2, "\"gps\" Enter")
                      .Item(6, "1 Enter Y")
                      .Item(7, "Esc")
                      .Item(8)));
  EXPECT_EQ(dir.read("GPS"),
            "         0.000         1.000      1.000      2.000   14:05:09.25\r\n"
            "         0.000         2.000      3.000      4.000   00:00:00.00\r\n");
}

TEST_F(ContourWriterTest, GeosoftLineWithoutReadingsKeepsItsLineRecord) {
  AddLine("7", 'V', '1', {At(0, 7500, 1)});
  AddLine("8", 'V', '1', {At(0, 2, 1)});
  EXPECT_TRUE(
      Run(MenuScript().Item(2, "\"geo\" Enter").Item(6, "1 Enter Y").Item(7, "Esc").Item(8)));
  EXPECT_EQ(dir.read("GEO.XYZ"),
            "LINE  7 \r\n"
            "LINE  8 \r\n"
            "         0.000         8.000      2.000      1.000\r\n");
}

TEST_F(ContourSurveyTest, NothingWrittenForAnotherOrientation) {
  EXPECT_FALSE(Run(MenuScript().Item(2, "\"none\" Enter").Item(4, "2").Item(7)));
  EXPECT_TRUE(ScreenHas("There is not data written into file"));
  EXPECT_TRUE(ScreenHas("Check Component, Mode and Orientation options"));
  EXPECT_EQ(host->speaker().tones().front(), (Tone{100, 2}));
  EXPECT_TRUE(dir.exists("NONE.XYZ"));
  EXPECT_EQ(dir.read("NONE.XYZ"), "");
}

TEST_F(ContourSurveyTest, AppendKeepsTheOldRecordsAndOverwriteReplacesThem) {
  dir.write("OLD.XYZ", "old contents\r\n");
  dir.write("NEW.XYZ", "old contents\r\n");
  EXPECT_TRUE(Run(MenuScript()
                      .Item(3, "H")
                      .Item(6, "4 Y")
                      .Item(2, "\"old\" Enter A")
                      .Item(7, "\"-5\" Enter Esc")
                      .Item(2, "\"new\" Enter O")
                      .Item(7, "\"-5\" Enter Esc")
                      .Item(8)));
  const std::string records = "LINE -5 \r\n        -5.000         0.000     50.000      5.000\r\n";
  EXPECT_EQ(dir.read("OLD.XYZ"), "old contents\r\n" + records);
  EXPECT_EQ(dir.read("NEW.XYZ"), records);
}

TEST_F(ContourSurveyTest, AfterWritingTheMenuComesBackWithoutName) {
  EXPECT_FALSE(Run(MenuScript().Item(2, "\"back\" Enter").Item(6, "1 Enter Y").Item(7, "Esc")));
  EXPECT_EQ(Text(8, 16), "Name of file to be created :");
  EXPECT_EQ(Text(12, 16), "Survey geometry            : Lines along X, line number - Y");
  EXPECT_EQ(host->screen().cellAt(7, 16).bg, 7);
  EXPECT_EQ(host->screen().cellAt(12, 16).bg, 0);
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

// The points past the store's memory live in its scratch file; a contour
// file must never be written over it.
TEST_F(ContourWriterTest, TheScratchFileIsNeverTakenAsTheFile) {
  ASSERT_TRUE(program->store.OpenScratch(dir.str()).ok());
  AddLine("L1", 'V', '1', {At(0, 1, 2)});
  const DataPoint far{1, 2, 3, 4, 0};
  ASSERT_TRUE(program->store.StorePoint(6001, far).ok());
  // Twelve characters end the name at once.
  EXPECT_FALSE(Run(MenuScript().Item(2, "\"vel72krt.tmp\"")));
  EXPECT_TRUE(ScreenHas("VEL72KRT.TMP holds the entered data,"));
  EXPECT_TRUE(ScreenHas("choose another name for the file"));
  // An "O" meant for the overwrite question only closes the message; the
  // name is asked again, Esc leaves it empty, so nothing is created.
  EXPECT_FALSE(Run(MenuScript().Item(2, "\"vel72krt.tmp\" O Esc").Item(7)));
  EXPECT_TRUE(ScreenHas("! FILE NAME IS NOT SPECIFIED !"));
  DataPoint back;
  ASSERT_TRUE(program->store.FetchPoint(6001, back).ok());
  EXPECT_EQ(back, far);
  program->store.CloseAndDeleteScratch();
}

// The first copy in the folder holds VEL72KRT.TMP; this copy has the next
// name, and the other's file is refused by any path, Overwrite or not.
TEST_F(ContourWriterTest, AnotherCopysScratchFileIsNeverTakenAsTheFile) {
  auto other = ScratchFile::Open(dir.str());
  ASSERT_TRUE(other.ok());
  const ScratchRecord kept{9, 8, 7};
  ASSERT_TRUE((*other)->Write(1, kept).ok());
  ASSERT_TRUE(program->store.OpenScratch(dir.str()).ok());
  ASSERT_EQ(program->store.scratchPath(), dir.file("VEL72K01.TMP"));
  AddLine("L1", 'V', '1', {At(0, 1, 2)});
  std::filesystem::create_symlink("VEL72KRT.TMP", dir.file("LINK.TXT"));
  for (const std::string name : {"\"vel72krt.tmp\"", "\"link.txt\" Enter"}) {
    EXPECT_FALSE(Run(MenuScript().Item(2, name))) << name;
    EXPECT_TRUE(ScreenHas("holds the entered data,")) << name;
    // The O only closes the message; Esc then leaves the name empty.
    EXPECT_FALSE(Run(MenuScript().Item(2, name + " O Esc").Item(7))) << name;
    EXPECT_TRUE(ScreenHas("! FILE NAME IS NOT SPECIFIED !")) << name;
  }
  ScratchRecord back{};
  ASSERT_TRUE((*other)->Read(1, back).ok());
  EXPECT_EQ(back, kept);
  EXPECT_EQ(dir.read("VEL72KRT.TMP").size(), 18u * ScratchFile::kGrowRecords);
  program->store.CloseAndDeleteScratch();
}

// A line running into a scratch file that was cut short under the program:
// the file stops before the lost points and the damage is told once.
TEST_F(ContourWriterTest, ACutScratchFileStopsTheFileWithItsOwnMessage) {
  ASSERT_TRUE(program->store.OpenScratch(dir.str()).ok());
  program->store.pointCount = 5999;
  AddLine("L1", 'V', '1', {At(0, 1, 2), At(10, 3, 4)});  // points 6000 and 6001
  ASSERT_EQ(truncate(program->store.scratchPath().c_str(), 0), 0);
  const auto write = [this](const std::string& name) {
    return Run(MenuScript()
                   .Item(2, "\"" + name + "\" Enter")
                   .Item(6, "1 \"25\" Enter \"100\" Enter N")
                   .Item(7, "Y"));
  };
  const std::string kWritten =
      "LINE  100 \r\n         0.000       100.000      1.000      2.000\r\n";
  EXPECT_FALSE(write("one"));
  EXPECT_TRUE(ScreenHas("Points past 6000 were lost: VEL72KRT.TMP was cut short"));
  EXPECT_FALSE(ScreenHas("error"));
  EXPECT_EQ(dir.read("ONE.XYZ"), kWritten);
  // Told once: the next file stops in the same place without a word.
  EXPECT_FALSE(write("two"));
  EXPECT_EQ(dir.read("TWO.XYZ"), kWritten);
  EXPECT_FALSE(ScreenHas("was cut short"));
  EXPECT_FALSE(ScreenHas("error"));
  program->store.CloseAndDeleteScratch();
}

}  // namespace
}  // namespace vel::testing
