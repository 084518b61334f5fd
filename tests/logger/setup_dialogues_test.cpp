// The logging screen's SETUP state: the file and line dialogues and the
// records they write.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/scratch_file.h"
#include "logger/file_dialogue.h"
#include "logger/line_dialogue.h"
#include "tests/logger/logger_fixture.h"

namespace vel::testing {
namespace {

// The file dialogue of a simulation up to the line dialogue: no GPS, the
// name, both components, auto mode at 2 readings/s, mode V, operator OP.
std::string FileKeys(const std::string& name, const std::string& gps = "N") {
  std::string quoted;
  for (char c : name) quoted += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return "F " + gps + " \"" + quoted + "\" Enter Enter A Enter Enter \"OP\" Enter";
}
// A typed station answer: a full field of 7 characters ends by itself.
std::string Typed(const std::string& text) {
  return "\"" + text + "\" " + (text.size() < 7 ? "Enter " : "");
}
// A line with the given name, North, start 0, increment 1, confirmed.
std::string LineKeys(const std::string& name) {
  return "\"" + name + "\" Enter N Enter Enter Y";
}

class SetupDialoguesTest : public LoggerTest {
 protected:
  std::string File(const std::string& name) const { return dir.read(name); }
};

TEST(DataFileNameTest, DefaultExtensionRule) {
  struct Case {
    const char* typed;
    const char* opened;
  };
  const Case cases[] = {
      {"FIELD", "FIELD.K72"},
      {"FIELD.", "FIELD"},
      {"A:\\SURV\\F1.DAT", "A:\\SURV\\F1.DAT"},
      {"A:\\FIELD", "A:\\FIELD.K72"},
  };
  for (const Case& c : cases) EXPECT_EQ(DataFileNameFor(c.typed), c.opened) << c.typed;
}

TEST_F(SetupDialoguesTest, NewLineWritesHeaderLineAndTimeRecords) {
  Start(12, "03-14-2021 09:26:53");
  EXPECT_FALSE(RunScreen(FileKeys("FIELD") + " " + LineKeys("L1")));
  EXPECT_EQ(File("FIELD.K72"),
            "TR72K V1.00 R72K FIELD.K72\r\n"
            "L   L1       BV1  N Y.5\r\n"
            "T   03-14-2021 09:26:53\r\n");
  // Back in SETUP, the menu shows the file and the line.
  EXPECT_NE(Cells(2, 67, 12).find(" SETUP MENU "), std::string::npos);
  EXPECT_NE(Row(4).find("FIELD.K72"), std::string::npos);
  EXPECT_EQ(Cells(5, 65, 9), "Line : L1");
  EXPECT_EQ(Cells(6, 65, 12), "Dir  : North");
  EXPECT_EQ(Cells(7, 65, 8), "Start: 0");
  EXPECT_EQ(Cells(8, 65, 8), "Incr.: 1");
}

TEST_F(SetupDialoguesTest, FileNamesAndTheirHeaders) {
  struct Case {
    const char* typed;
    const char* file;  // in the test folder
    const char* header;
  };
  const Case cases[] = {
      {"FIELD.", "FIELD", "TR72K V1.00 R72K FIELD\r\n"},
      {"A:\\SURV\\F1.DAT", "floppy/SURV/F1.DAT", "TR72K V1.00 R72K F1.DAT\r\n"},
      {"A:\\FIELD", "floppy/FIELD.K72", "TR72K V1.00 R72K FIELD.K72\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    host.reset();
    std::filesystem::create_directories(dir.path() / "floppy" / "SURV");
    drives = {{'A', dir.file("floppy")}};
    Start();
    EXPECT_FALSE(RunScreen(FileKeys(c.typed) + " " + LineKeys("L1")));
    std::string contents = File(c.file);
    EXPECT_EQ(contents.substr(0, std::string(c.header).size()), c.header);
  }
}

TEST_F(SetupDialoguesTest, GpsOptionGivesTheTimeStampedHeader) {
  EXPECT_FALSE(RunScreen(FileKeys("FIELD", "Y") + " " + LineKeys("L1")));
  EXPECT_EQ(File("FIELD.K72").substr(0, 28), "GP72K V1.00 R72K FIELD.K72\r\n");
  EXPECT_EQ(Cells(16, 65, 14), " GPS Option On");
}

// A file dialogue left before a new file is opened keeps the open file, and
// with it the GPS option its header was written with: its readings stay all
// time-stamped or all plain.
TEST_F(SetupDialoguesTest, GpsOptionStaysWithTheOpenFileWhenTheDialogueIsLeft) {
  struct Case {
    const char* first;   // GPS answer for the file
    const char* second;  // GPS answer of the dialogue that is left
    const char* leave;   // keys that leave it without a new file
    bool stamped;
  };
  const Case cases[] = {
      {"N", "Y", "Esc", false},
      {"Y", "N", "Esc", true},
      {"N", "Y", "Enter Esc", false},  // an empty name asks again from the GPS option
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second + " " + c.leave);
    host.reset();
    std::filesystem::remove(dir.file("FIELD.K72"));
    Start();
    EXPECT_FALSE(RunScreen(FileKeys("FIELD", c.first) + " " + LineKeys("L1") + " F " + c.second +
                           " " + c.leave + " Space Space wait:2"));
    EXPECT_EQ(Cells(20, 65, 14) == " GPS Option On", c.stamped);
    const std::string contents = File("FIELD.K72");
    EXPECT_EQ(contents.substr(0, 5), c.stamped ? "GP72K" : "TR72K");
    size_t readings = 0;
    for (size_t at = contents.find("\nSV1"); at != std::string::npos;
         at = contents.find("\nSV1", at + 1)) {
      ++readings;
      const size_t end = contents.find("\r\n", at + 1);
      EXPECT_EQ(end - at - 1, c.stamped ? 47u : 34u) << contents.substr(at + 1, end - at - 1);
    }
    EXPECT_GE(readings, 2u);
  }
}

// The file name stands in the same columns on the SETUP menu and on the
// logging display, centred between columns 64 and 79.
TEST_F(SetupDialoguesTest, FileNameIsCentredAlikeInSetupAndWhileLogging) {
  struct Case {
    const char* typed;
    const char* shown;
    size_t column;  // 1-based
  };
  const Case cases[] = {
      {"AB", "AB.K72", 68},
      {"FIELD", "FIELD.K72", 67},
      {"ABCDEFGH", "ABCDEFGH.K72", 66},
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMN", 64},  // the first 14 characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    for (const char* then : {"", " Space"}) {
      host.reset();
      std::filesystem::remove(dir.file(std::string(c.typed) + ".K72"));
      Start();
      EXPECT_FALSE(RunScreen(FileKeys(c.typed) + " " + LineKeys("L1") + then));
      EXPECT_EQ(Cells(2, 66, 14), *then ? " DATA LOGGING " : "  SETUP MENU  ");
      EXPECT_EQ(Row(4).find(c.shown), c.column - 1) << Row(4);
    }
  }
}

TEST_F(SetupDialoguesTest, TinyExistingFilesAreAppendedWithoutAsking) {
  for (const char* old : {"", "x"}) {
    SCOPED_TRACE(std::string("old contents: \"") + old + "\"");
    dir.write("FIELD.K72", old);
    host.reset();
    Start();
    EXPECT_FALSE(RunScreen(FileKeys("FIELD") + " " + LineKeys("L1")));
    const std::string expected = std::string(old) + "TR72K V1.00 R72K FIELD.K72\r\n";
    EXPECT_EQ(File("FIELD.K72").substr(0, expected.size()), expected);
    EXPECT_EQ(host->speaker().tones().size(), 0u);
  }
}

TEST_F(SetupDialoguesTest, LongerExistingFileIsOverwrittenOrAnotherNameGiven) {
  dir.write("FIELD.K72", "OLD DATA\r\n");
  Start();
  EXPECT_FALSE(RunScreen("F N \"FIELD\" Enter"));
  EXPECT_NE(Row(6).find("File FIELD.K72 exists"), std::string::npos);
  EXPECT_NE(Row(7).find("(O)verwrite or (C)hange (default is C):"), std::string::npos);
  const std::vector<Tone> tones{{100, 2}, {150, 1}};
  EXPECT_EQ(host->speaker().tones(), tones);

  // Any key but O asks again from the GPS option and keeps the file.
  host.reset();
  Start();
  EXPECT_FALSE(RunScreen("F N \"FIELD\" Enter C"));
  EXPECT_NE(Row(4).find("Enter GPS option (Y)es/(N)o (default is N):"), std::string::npos);
  EXPECT_EQ(File("FIELD.K72"), "OLD DATA\r\n");

  host.reset();
  Start();
  EXPECT_FALSE(
      RunScreen("F N \"FIELD\" Enter O Enter A Enter Enter \"OP\" Enter " + LineKeys("L1")));
  EXPECT_EQ(File("FIELD.K72").substr(0, 16), "TR72K V1.00 R72K");
}

// "End Program" writes the settings file over whatever is logged into it,
// and the processing program empties its scratch files at its next start
// (or keeps a running copy's points in one): none of them is a data file.
TEST_F(SetupDialoguesTest, TheSettingsAndScratchFilesAreRefusedAsDataFiles) {
  struct Case {
    const char* typed;
    const char* refusal;
  };
  const Case cases[] = {
      {"VEL72KRT.INI", "VEL72KRT.INI holds the settings of the program,"},
      {"vel72krt.ini", "vel72krt.ini holds the settings of the program,"},
      {"SET.INI", "SET.INI holds the settings of the program,"},  // a link to it
      {"VEL72KRT.TMP", "VEL72KRT.TMP holds the entered data,"},
      {"Vel72k01.tmp", "Vel72k01.tmp holds the entered data,"},
      {"VEL72K09.TMP", "VEL72K09.TMP holds the entered data,"},
  };
  for (const bool settingsExist : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.typed) + (settingsExist ? ", settings file made" : ""));
      host.reset();
      std::filesystem::remove(dir.file("VEL72KRT.INI"));
      std::filesystem::remove(dir.file("SET.INI"));
      if (settingsExist) dir.write("VEL72KRT.INI", "settings\r\n");
      std::filesystem::create_symlink("VEL72KRT.INI", dir.file("SET.INI"));
      auto copy = ScratchFile::Open(dir.str());  // a running copy holds VEL72KRT.TMP
      ASSERT_TRUE(copy.ok());
      Start();
      EXPECT_FALSE(RunScreen(std::string("F N \"") + c.typed + "\" Enter"));
      EXPECT_NE(Row(5).find(c.refusal), std::string::npos) << Row(5);
      EXPECT_NE(Row(6).find("choose another name for the file"), std::string::npos) << Row(6);
      // A key, and the dialogue asks again from the GPS option.
      host.reset();
      Start();
      EXPECT_FALSE(RunScreen(std::string("F N \"") + c.typed + "\" Enter O"));
      EXPECT_NE(Row(4).find("Enter GPS option (Y)es/(N)o (default is N):"), std::string::npos);
      EXPECT_EQ(File("VEL72KRT.INI"), settingsExist ? "settings\r\n" : "");
      EXPECT_FALSE(dir.exists("vel72krt.ini"));
      EXPECT_FALSE(dir.exists("Vel72k01.tmp"));
      EXPECT_FALSE(dir.exists("VEL72K09.TMP"));
      EXPECT_EQ(File("VEL72KRT.TMP"), "");
    }
  }
}

TEST_F(SetupDialoguesTest, LineNamesAreTrimmedAndCutToEightCharacters) {
  EXPECT_FALSE(
      RunScreen(FileKeys("FIELD") + " " + LineKeys("  AB ") + " L " + LineKeys("ABCDEFGHI")));
  std::string contents = File("FIELD.K72");
  EXPECT_NE(contents.find("L   AB       BV1  N Y.5\r\n"), std::string::npos) << contents;
  EXPECT_NE(contents.find("L   ABCDEFGH BV1  N Y.5\r\n"), std::string::npos) << contents;
  EXPECT_EQ(Cells(5, 65, 15), "Line : ABCDEFGH");
}

TEST_F(SetupDialoguesTest, ANameInUseIsAskedAgain) {
  EXPECT_FALSE(RunScreen(FileKeys("FIELD") + " " + LineKeys("L1") + " L \" L1\" Enter"));
  EXPECT_NE(Row(11).find("Line L1 exists, any key to proceed..."), std::string::npos);
  // After a key the name is asked again; a new one makes the second line.
  host.reset();
  Start();
  EXPECT_FALSE(RunScreen(FileKeys("SECOND") + " " + LineKeys("L1") + " L \"L1\" Enter Space " +
                         LineKeys("L2")));
  std::string contents = File("SECOND.K72");
  EXPECT_EQ(contents.find("L   L1", 30), std::string::npos);  // only once
  EXPECT_NE(contents.find("L   L2       BV1  N Y.5"), std::string::npos);
}

TEST_F(SetupDialoguesTest, LastLineIsSummedUpWhenTheNextIsAsked) {
  EXPECT_FALSE(RunScreen(FileKeys("FIELD") + " \"L1\" Enter W \"12.5\" Enter \"0\" Enter Y L"));
  EXPECT_EQ(Row(7).find("Last Survey Line: L1    Dir: West") != std::string::npos, true) << Row(7);
  EXPECT_NE(Row(8).find("Incr.: 1  Start: 12.5  Final: 12.5"), std::string::npos) << Row(8);
  EXPECT_NE(Row(10).find("Enter Name of Survey Line          : "), std::string::npos);
}

// A line dialogue left before its line is made changes nothing of the
// current line: its readings go on from its station in its increment.
TEST_F(SetupDialoguesTest, LeftLineDialogueKeepsTheCurrentLine) {
  for (const char* left : {"\"5\" Enter Esc", "Esc", "\"5\" Enter N Esc"}) {
    SCOPED_TRACE(left);
    host.reset();
    std::filesystem::remove(dir.file("FIELD.K72"));
    Start();
    EXPECT_FALSE(RunScreen(FileKeys("FIELD") + " \"L1\" Enter N \"100\" Enter Enter Y" +
                           " Space Space x x Esc L \"L2\" Enter W \"500\" Enter " + left +
                           " Space Space x Esc"));
    const std::string contents = File("FIELD.K72");
    EXPECT_EQ(contents.find("L   L2"), std::string::npos);
    for (const char* station : {"100.000", "101.000", "102.000", "103.000", "104.000"})
      EXPECT_NE(contents.find(std::string("SV10   ") + station), std::string::npos) << station;
    EXPECT_EQ(contents.find("105.000"), std::string::npos);
    EXPECT_EQ(Cells(6, 65, 12), "Dir  : North");
    EXPECT_EQ(Cells(7, 65, 10), "Start: 100");
    EXPECT_EQ(Cells(8, 65, 8), "Incr.: 1");
  }
}

TEST_F(SetupDialoguesTest, EmptyStartIsZeroAndZeroIncrementIsOne) {
  EXPECT_FALSE(RunScreen(FileKeys("FIELD") + " \"L1\" Enter S Enter \"0\" Enter"));
  EXPECT_NE(Row(12).find("Enter Start Station of Survey Line :  0"), std::string::npos);
  EXPECT_NE(Row(13).find("Enter Station Increment (def. is 1):  1"), std::string::npos);
  EXPECT_NE(Row(15).find("Are these settings O.K.  (Y)es/(N)o :"), std::string::npos);
  EXPECT_NE(Row(16).find("(press Y or <ENTER> if Yes)"), std::string::npos);
  host.reset();
  Start();
  EXPECT_FALSE(RunScreen(FileKeys("FIELD") + " \"L1\" Enter S Enter \"0\" Enter Enter"));
  EXPECT_EQ(Cells(7, 65, 8), "Start: 0");
  EXPECT_EQ(Cells(8, 65, 8), "Incr.: 1");
}

// A start station or increment whose stations the reading records cannot
// write in full is refused with a beep and asked again: the start must fit
// the picture (-99999.999 to 999999.999), and so must the station 1000
// increments on.
TEST_F(SetupDialoguesTest, StationsTheRecordsCannotHoldAreAskedAgain) {
  struct Case {
    const char* start;
    const char* increment;
    bool startRefused, incrementRefused;
    const char* firstStation;  // of the readings logged
  };
  const Case cases[] = {
      {"-1E38", "1", true, false, "     5.000"},   {"5", "-1E38", false, true, "     5.000"},
      {"1E38", "1E38", true, true, "     5.000"},  {"1000000", "1", true, false, "     5.000"},
      {"-100000", "1", true, false, "     5.000"}, {"-99999", "1", false, false, "-99999.000"},
      {"999999", "1", false, true, "999999.000"},  {"999999", "-1", false, false, "999999.000"},
      {"0", "999", false, false, "     0.000"},    {"0", "1000", false, true, "     0.000"},
      {"0", "-99", false, false, "     0.000"},    {"0", "-100.01", false, true, "     0.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.increment);
    host.reset();
    std::filesystem::remove(dir.file("FIELD.K72"));
    Start();
    std::string keys = FileKeys("FIELD") + " \"L1\" Enter N " + Typed(c.start);
    if (c.startRefused) keys += Typed("5");
    keys += Typed(c.increment);
    if (c.incrementRefused) keys += Typed("-2");
    EXPECT_FALSE(RunScreen(keys + "Y Space Space x Esc"));
    // The beep of a refused answer (the readings' tones are shorter).
    const int beeps = static_cast<int>(
        std::count_if(host->speaker().tones().begin(), host->speaker().tones().end(),
                      [](const Tone& t) { return t.hz == tone::kPlain.hz && t.ticks > 1; }));
    EXPECT_EQ(beeps, c.startRefused + c.incrementRefused);
    const std::string contents = File("FIELD.K72");
    const size_t first = contents.find("SV10");
    ASSERT_NE(first, std::string::npos) << contents;
    EXPECT_EQ(contents.substr(first + 4, 10), c.firstStation);
    // The second reading is one increment on, written in full.
    const size_t second = contents.find("SV10", first + 4);
    ASSERT_NE(second, std::string::npos) << contents;
    const double step = c.incrementRefused ? -2 : std::atof(c.increment);
    EXPECT_NEAR(std::atof(contents.substr(second + 4, 10).c_str()),
                std::atof(c.firstStation) + step, 0.01)
        << contents.substr(second + 4, 10);
  }
}

TEST_F(SetupDialoguesTest, TimingFieldOfTheLineRecord) {
  struct Case {
    int instrument;
    const char* settings;  // from the component question to the operator
    const char* line;
  };
  const Case cases[] = {
      {0, "Enter A Enter Enter", "L   L1       BV1  N Y.5\r\n"},
      {0, "Enter A \"0\" Enter Enter", "L   L1       BV1  N Y.5\r\n"},
      {0, "Enter A \"1\" Enter H", "L   L1       BH1  N Y1\r\n"},
      {0, "C M \"4\" Enter Enter", "L   L1       QV1  N Y.25\r\n"},  // simulation: M is auto
      {1, "I M \"3\" Enter H Enter", "L   L1       IH1  N N0.0\r\n"},
      {1, "Enter A Enter V", "L   L1       BV1  N Y.5\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    host.reset();
    std::filesystem::remove(dir.file("FIELD.K72"));
    Start();
    std::string keys =
        std::string("F N \"FIELD\" Enter ") + c.settings + " \"OP\" Enter " + LineKeys("L1");
    EXPECT_FALSE(RunScreen(keys, c.instrument));
    std::string contents = File("FIELD.K72");
    ASSERT_GT(contents.size(), 28u);
    EXPECT_EQ(contents.substr(28, std::string(c.line).size()), c.line);
  }
}

TEST_F(SetupDialoguesTest, SamplingTimeIsRoundedAndShown) {
  EXPECT_FALSE(RunScreen("F N \"FIELD\" Enter Enter M \"2.6\" Enter", 1));
  EXPECT_NE(Row(7).find("Sampling Time       (default is 0) :  3 s"), std::string::npos) << Row(7);
}

TEST_F(SetupDialoguesTest, BothModesWithTwoOrientationsAskFourSteps) {
  EXPECT_FALSE(RunScreen("F N \"FIELD\" Enter Enter M Enter B 2 \"v\" H V", 1));
  EXPECT_NE(Row(8).find("Mode & Orientations                : B & 2"), std::string::npos);
  EXPECT_NE(Row(9).find("Enter Dipole Mode for Orientation 1 :V"), std::string::npos);
  EXPECT_NE(Row(10).find("Enter Dipole Mode for Orientation 1 :H"), std::string::npos);
  EXPECT_NE(Row(11).find("Enter Dipole Mode for Orientation 2 :V"), std::string::npos);
  EXPECT_NE(Row(12).find("Enter Dipole Mode for Orientation 2 :"), std::string::npos);
  host.reset();
  Start();
  EXPECT_FALSE(
      RunScreen("F N \"FIELD\" Enter Enter M Enter B 2 V H V H \"OP\" Enter " + LineKeys("L1"), 1));
  EXPECT_NE(File("FIELD.K72").find("L   L1       BB2  N N0.0\r\n"), std::string::npos);
}

// A step takes only a mode the instrument can report: any other key sounds
// the refusal tone and the step is asked again.
TEST_F(SetupDialoguesTest, BothModesStepsTakeOnlyVOrH) {
  EXPECT_FALSE(RunScreen("F N \"FIELD\" Enter Enter M Enter B 1 X 2 Right v", 1));
  EXPECT_NE(Row(9).find("Enter Dipole Mode for Orientation 1 :V"), std::string::npos) << Row(9);
  const std::vector<Tone> refusals(3, Tone{200, 0.5});
  EXPECT_EQ(host->speaker().tones(), refusals);
  EXPECT_NE(Row(10).find("Enter Dipole Mode for Orientation 1 :"), std::string::npos) << Row(10);
}

TEST_F(SetupDialoguesTest, SixtyFirstLineIsRefusedAndTheFileClosed) {
  std::string keys = FileKeys("FIELD") + " " + LineKeys("L1");
  for (int line = 2; line <= 60; ++line) keys += " L " + LineKeys("L" + std::to_string(line));
  EXPECT_FALSE(RunScreen(keys + " L"));
  EXPECT_NE(Row(10).find("60 lines already in file"), std::string::npos);
  EXPECT_NE(Row(11).find("Specify new file"), std::string::npos);
  EXPECT_NE(Row(13).find("press any key to continue"), std::string::npos);
  host.reset();
  std::filesystem::remove(dir.file("FIELD.K72"));
  Start();
  EXPECT_FALSE(RunScreen(keys + " L Enter L"));
  std::string contents = File("FIELD.K72");
  size_t lines = 0;
  for (size_t at = contents.find("\nL   "); at != std::string::npos;
       at = contents.find("\nL   ", at + 1))
    ++lines;
  EXPECT_EQ(lines, 60u);
  // The closed file is no longer offered: a new file has to be given.
  EXPECT_NE(Row(10).find("File name has to be specified"), std::string::npos);
}

TEST_F(SetupDialoguesTest, SpaceWithoutFileAndLineShowsTheErrorWindow) {
  EXPECT_FALSE(RunScreen("Space"));
  EXPECT_NE(Row(5).find("File name and Line name must be specified"), std::string::npos);
  EXPECT_NE(Row(7).find("press any key to proceed"), std::string::npos);
  EXPECT_EQ(host->screen().cellAt(5, 20).fg, 14);
  // After a key SETUP goes on.
  host.reset();
  Start();
  EXPECT_FALSE(RunScreen("Space Enter"));
  EXPECT_EQ(Row(5).find("File name and Line name must be specified"), std::string::npos);
  EXPECT_NE(Cells(2, 67, 12).find(" SETUP MENU "), std::string::npos);
}

TEST_F(SetupDialoguesTest, FileFailureIsReportedAndTheFileGivenUp) {
  EXPECT_FALSE(RunScreen("F N \"NODIR\\\\F\" Enter"));
  EXPECT_NE(Row(5).find("Path not found"), std::string::npos);
  const std::vector<Tone> tones{{500, 1}};
  EXPECT_EQ(host->speaker().tones(), tones);
  host.reset();
  Start();
  EXPECT_FALSE(RunScreen("F N \"NODIR\\\\F\" Enter Enter L"));
  EXPECT_NE(Row(10).find("File name has to be specified"), std::string::npos);
}

TEST_F(SetupDialoguesTest, EscLeavesTheScreenOnlyWithYes) {
  EXPECT_FALSE(RunScreen("Esc"));
  EXPECT_NE(Row(8).find("Exit Logging (Y)es/(N)o (default is N):"), std::string::npos);
  host.reset();
  Start();
  EXPECT_FALSE(RunScreen("Esc N"));
  EXPECT_EQ(Row(8).find("Exit Logging"), std::string::npos);
  host.reset();
  Start();
  EXPECT_TRUE(RunScreen("Esc \"y\""));
}

TEST_F(SetupDialoguesTest, EscInTheLineDialogueForgetsAFileWithoutLines) {
  EXPECT_FALSE(RunScreen(FileKeys("FIELD") + " Esc"));
  EXPECT_EQ(Row(4).find("FIELD"), std::string::npos);
  EXPECT_EQ(File("FIELD.K72"), "");  // nothing written without a line
}

}  // namespace
}  // namespace vel::testing
