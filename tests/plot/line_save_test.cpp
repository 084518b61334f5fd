// Save: the file name rule, the question about an existing file, the
// records of the chosen lines, the round trip through the reader, and every
// failure shown on row 1 with the store and the disk left sound.

#include <filesystem>

#include "core/data_file_reader.h"
#include "plot/window_backing.h"
#include "tests/plot/line_operation_fixture.h"
#include "tests/support/os_faults.h"

namespace vel::testing {
namespace {

// Row 1 is compared with this text as a whole, so a prompt with anything added or left out does
// not match.
constexpr const char* kNamePrompt = "Name of file to be created (<Esc>exit, .K72) : _";
// The name and the blanks after it fill 13 columns, 7 + 6 here and 9 + 4 for EMPTY.K72. With 12
// characters before them and "PC", CR and LF after, the header is 29 bytes, the length the tests
// below cut off to compare.
constexpr const char* kHeader = "TR72K V1.00 OUT.K72      PC\r\n";

// Puts two known lines in the store before each test. Save() types into the name question and
// Load() brings a written file back through the reader.
class LineSaveTest : public LineOperationTest {
 protected:
  LineSaveTest() { AddTwoLines(); }

  void AddTwoLines() {
    // The flags come back in the record codes: the new segment turns the leading S into N (NV10),
    // and the marker turns the last digit into 1 (SV11).
    AddLine("A", {Reading(0, 10.5f, 1.25f, point_flag::kNewSegment),
                  Reading(5, 11, 2, point_flag::kMarker)});
    // Without flags both readings give SH10. 8000.000 takes 8 of the 10 columns of a value, so the
    // fields stay apart at this size too.
    AddLine("B", {Reading(0, 7, 3), Reading(5, 8000, 8000)}, 'H');
  }

  // Every call draws the plot again and starts at the name question, so a test can save several
  // times and only the disk and the store carry over.
  bool Save(const std::string& keys) { return Operate(LineOperationMode::kSave, keys); }

  // Loads every line of `name` in the given mode and orientation.
  void Load(const std::string& name, char mode, char orientation) {
    // The reader fills the program's own store, so successive calls add their lines in call order.
    DataFileReader reader{program->store, program->kit, host->platform().files};
    ASSERT_TRUE(CheckDataFile(reader, name).status.ok());
    LineRequest request;
    request.mode = mode;
    request.orientation = orientation;
    ASSERT_TRUE(ReadProfileLines(reader, name, request).status.ok());
  }
};

TEST_F(LineSaveTest, AllWritesEveryListedLineInTheReadersLayout) {
  // "A" in the window takes all the lines without picking them one by one.
  EXPECT_TRUE(Save("\"OUT\" Enter A"));
  EXPECT_EQ(dir.read("OUT.K72"), std::string(kHeader) +
                                     "L   A        BV1  N  N 0.0\r\n"
                                     "T   00/00/00 00:00:00\r\n"
                                     "NV10     0.000    10.500     1.250\r\n"
                                     "SV11     5.000    11.000     2.000\r\n"
                                     "L   B        BH1  N  N 0.0\r\n"
                                     "T   00/00/00 00:00:00\r\n"
                                     "SH10     0.000     7.000     3.000\r\n"
                                     "SH10     5.000  8000.000  8000.000\r\n");
  // The progress text stays on row 1 after the save. Only its 26 fixed characters are compared,
  // not what follows "Line ".
  EXPECT_EQ(Row(1).substr(0, 26), "Please wait. Writing Line ");
  EXPECT_EQ(CellAt(1, 1).fg, colour::kLightRed);
}

TEST_F(LineSaveTest, SelectionIsWrittenInPickOrderAndEmptyGivesTheHeaderOnly) {
  // The cursor starts on A, so Down Enter picks B first and Up Enter picks A second; S then writes
  // the picked lines, B before A.
  EXPECT_TRUE(Save("\"OUT\" Enter Down Enter Up Enter S"));
  const std::string both = dir.read("OUT.K72");
  EXPECT_LT(both.find("L   B"), both.find("L   A"));
  // S with nothing picked still creates the file.
  EXPECT_TRUE(Save("\"EMPTY\" Enter S"));
  EXPECT_EQ(dir.read("EMPTY.K72"), "TR72K V1.00 EMPTY.K72    PC\r\n");
}

struct NameCase {
  const char* typed;
  const char* file;
};

TEST_F(LineSaveTest, NameWithoutADotGetsK72AndAFinalDotGoes) {
  // The four cases lead to four different files, so the question about an existing file never
  // comes between the name and the "A".
  const NameCase cases[] = {
      {"LINE", "LINE.K72"}, {"LINE.", "LINE"}, {"LINE.DAT", "LINE.DAT"}, {"Mixed", "Mixed.K72"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_TRUE(Save("\"" + std::string(c.typed) + "\" Enter A"));
    EXPECT_TRUE(dir.exists(c.file));
  }
}

TEST_F(LineSaveTest, PromptComesAgainOnEnterAndAnExtendedKeyAndEscEnds) {
  // Neither an empty name nor the arrow key is taken as an answer: the script runs out with the
  // question still waiting, hence false.
  EXPECT_FALSE(Save("Enter Up"));
  EXPECT_EQ(Row(1), kNamePrompt);
  // Esc drops a name already typed and ends the operation normally, hence true.
  EXPECT_TRUE(Save("\"x\" Esc"));
  EXPECT_TRUE(Save("Esc"));
  EXPECT_FALSE(dir.exists("x.K72"));  // nothing written
}

TEST_F(LineSaveTest, ExistingFileIsOverwrittenOnlyAfterTheQuestion) {
  dir.write("OUT.K72", "keep me");
  EXPECT_FALSE(Save("\"OUT\" Enter"));
  // The comparison starts at the file name; what stands before it on the row is left open.
  EXPECT_EQ(Row(1).substr(Row(1).find("OUT")),
            "OUT.K72 exists, (O)verwrite or (C)hange (default is C):");
  EXPECT_EQ(host->speaker().tones(), (std::vector<Tone>{{100, 1}, {150, 2}}));
  // Change: the name question again; the file stays.
  EXPECT_FALSE(Save("\"OUT\" Enter C"));
  EXPECT_EQ(Row(1), kNamePrompt);
  EXPECT_EQ(dir.read("OUT.K72"), "keep me");
  // Esc while picking after "O" keeps it too.
  EXPECT_TRUE(Save("\"OUT\" Enter O Esc"));
  EXPECT_EQ(dir.read("OUT.K72"), "keep me");
  EXPECT_TRUE(Save("\"OUT\" Enter O A"));
  EXPECT_EQ(dir.read("OUT.K72").substr(0, 29), kHeader);
}

// One byte counts as no file worth keeping, while the 7 bytes of "keep me" above bring up the
// question.
TEST_F(LineSaveTest, OneByteFileIsTakenWithoutTheQuestion) {
  dir.write("OUT.K72", "x");
  EXPECT_TRUE(Save("\"OUT\" Enter A"));
  EXPECT_EQ(dir.read("OUT.K72").substr(0, 29), kHeader);
}

TEST_F(LineSaveTest, TimeStampedStoreWritesGp72kAndEveryStamp) {
  // Drops the two lines of the fixture, which carry no times.
  program->store.ResetStore();
  program->store.gpsData = 1;
  // The fourth value is the time in seconds of the day: 50709.25 = 14 * 3600 + 5 * 60 + 9.25,
  // written as 14:05:09.25. Quarters are exact in a float, so the two decimals do not depend on
  // rounding.
  AddLine("G", {{0, 1, 2, 50709.25f, 0}, {1, 3, 4, 50710.75f, 0}});
  EXPECT_TRUE(Save("\"GPS\" Enter A"));
  const std::string saved = dir.read("GPS.K72");
  EXPECT_EQ(saved.substr(0, 12), "GP72K V1.00 ");
  EXPECT_NE(saved.find("SV10     0.000     1.000     2.000  14:05:09.25\r\n"), std::string::npos);
  EXPECT_NE(saved.find("SV10     1.000     3.000     4.000  14:05:10.75\r\n"), std::string::npos);
}

struct SampleCase {
  const char* label;
  const char* file;
  std::vector<std::pair<char, char>> modes;  // mode and orientation loaded
};

// A store loaded from the shipped data, saved, loaded again and saved again
// gives the same bytes.
TEST_F(LineSaveTest, RoundTripThroughTheReaderIsStable) {
  const SampleCase samples[] = {
      {"Survey", "SURVEY.K72", {{'V', '1'}, {'H', '1'}, {'V', '2'}}},
      {"TimeStamped", "GPSLINE.K72", {{'V', '1'}, {'H', '1'}}},
  };
  for (const auto& sample : samples) {
    SCOPED_TRACE(sample.label);
    Start(screen_mode::kVga);
    // A file left by the sample before would bring up the overwrite question, and the "A" of the
    // script would answer that instead of choosing the lines.
    std::filesystem::remove(dir.file("FIRST.K72"));
    std::filesystem::copy_file(std::string(VEL_SOURCE_DIR) + "/data/" + sample.file,
                               dir.file(sample.file));
    for (auto [mode, orientation] : sample.modes) Load(sample.file, mode, orientation);
    const int lines = program->store.profileCount;
    const int points = program->store.pointCount;
    ASSERT_GT(lines, 1);
    ASSERT_TRUE(Save("\"FIRST\" Enter A"));
    const std::string first = dir.read("FIRST.K72");
    // Guards against two nearly empty files passing as equal.
    ASSERT_GT(first.size(), 1000u);

    program->ResetStore();
    // The same modes in the same order, since the order of loading decides the order of the lines
    // in the file.
    for (auto [mode, orientation] : sample.modes) Load("FIRST.K72", mode, orientation);
    EXPECT_EQ(program->store.profileCount, lines);
    EXPECT_EQ(program->store.pointCount, points);
    // An empty file is taken without the question, so the same keys work again, and what is read
    // afterwards can only come from the second save.
    dir.write("FIRST.K72", "");  // the same name, so the header is the same
    ASSERT_TRUE(Save("\"FIRST\" Enter A"));
    EXPECT_EQ(dir.read("FIRST.K72"), first);
  }
}

class LineSaveFailureTest : public LineSaveTest {
 protected:
  void StartWithFaults() {
    HeadlessConfig config;
    config.highestMode = screen_mode::kVga;
    // The program keeps calling through this object, so faults switched on after the start still
    // reach it.
    config.os = &faults.calls();
    StartProgram(config);
    program->settings.SetScreenMode(screen_mode::kVga);
    // The scratch file has to be opened before a test switches a fault on, or the start itself
    // would fail.
    ASSERT_TRUE(program->store.OpenScratch(dir.str()).ok());
    SetRanges(0, 100, 0, 20, 0, 10);
    AddTwoLines();
  }

  OsFaults faults;
};

// The label also decides which fault is switched on; MissingFolder needs none, as the typed path
// is enough.
struct FailureCase {
  const char* label;
  const char* typed;
  const char* message;
};

TEST_F(LineSaveFailureTest, FailuresShowTheirMessageAndTheSaveStartsAgain) {
  const FailureCase cases[] = {
      {"MissingFolder", "NODIR\\\\OUT", "Path not found, press any key"},
      {"FullDisk", "FULL", "Disk full. Save the file to another disk, press any key"},
      // A folder the user may not write to (the test may run as root).
      {"ReadOnlyFolder", "OUT", "Probably disk is write-protected, press any key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    StartWithFaults();
    if (std::string(c.label) == "FullDisk") faults.failEveryWrite();
    if (std::string(c.label) == "ReadOnlyFolder") faults.refuseOpens(OsFaults::Opens::kAll);
    // The script ends while the message waits for its key, so the message is still on row 1.
    EXPECT_FALSE(Save("\"" + std::string(c.typed) + "\" Enter A"));
    EXPECT_EQ(Row(1), c.message);
    EXPECT_EQ(CellAt(1, 1).fg, colour::kYellow);
    // After a key the window opens again with the name question.
    EXPECT_FALSE(Save("\"" + std::string(c.typed) + "\" Enter A Space"));
    EXPECT_EQ(Row(1), kNamePrompt);
    EXPECT_EQ(TextFrom(4, 50).substr(0, 8), "  1     ");
    // Nothing that looks like a data file, no screen file, nothing open.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name.find("OUT") == std::string::npos && name.find("FULL") == std::string::npos)
          << name;
    }
    EXPECT_FALSE(dir.exists(kLeftScreenFile));
    EXPECT_EQ(program->store.profileCount, 2);
    // Cleared for the next case, whose start opens a scratch file through the same calls.
    faults.failEveryWrite(0);
    faults.refuseOpens(OsFaults::Opens::kNone);
  }
}

TEST_F(LineSaveTest, ScratchFileIsNeverTheTarget) {
  EXPECT_FALSE(Save("\"VEL72KRT.TMP\" Enter"));
  EXPECT_EQ(Row(1), "VEL72KRT.TMP holds the entered data, choose another name, press any key");
  EXPECT_FALSE(Save("\"VEL72KRT.TMP\" Enter Space"));
  EXPECT_EQ(Row(1), kNamePrompt);
  // Both lines of two readings are still there, and the fetch below shows that the scratch file
  // can still be read.
  EXPECT_EQ(program->store.pointCount, 4);
  DataPoint point;
  EXPECT_TRUE(program->store.FetchPoint(1, point).ok());
}

TEST_F(LineSaveTest, TypedNameNeverRunsPastTwentyFourCharacters) {
  // 30 characters are typed and the first 24, a to x, are kept. The extension is added after the
  // cut and does not count towards the limit.
  EXPECT_TRUE(Save("\"abcdefghijklmnopqrstuvwxyz0123\" Enter A"));
  EXPECT_TRUE(dir.exists("abcdefghijklmnopqrstuvwx.K72"));
}

}  // namespace
}  // namespace vel::testing
