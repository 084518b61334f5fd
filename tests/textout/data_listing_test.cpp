#include "textout/data_listing.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>

#include "core/scratch_file.h"
#include "platform/posix/command_target.h"
#include "tests/support/held_fifo.h"
#include "tests/support/os_faults.h"
#include "tests/textout/listing_fixture.h"

namespace vel::testing {
namespace {

// A conductivity line and a "B" line with every kind of row, and the bytes
// the printer and the file get for the first of them.
class ListingBytesTest : public ListingTest {
 protected:
  void AddSurvey() {
    program->store.comments[1] = "wet ground";
    program->store.commentCount = 1;
    AddLine("L1", 'Q',
            {{0, 12.5f, 1, 0, 0},
             {10, 9999, 1, 0, 0},
             {20, 10001, 10001, 0, -1},
             {30, 7.25f, 1, 0, 3}});
    AddLine("L2", 'B', {{5, 1, 2, 0, 0}});
  }
  static std::string LineOneBytes() {
    return "LINE: L1       Direction: N   Operator: J. Smith\r\n"
           "Date: 12- 5-96    Time: 14:30: 5\r\n"
           "Component: Conductivity   Dipole mode: Vertical   Instrument Orientation: 1\r\n"
           "Start station: 0     Final station: 30 \r\n"
           "   Station   Conductivity [mS/m]\r\n"
           "      0.000     12.500\r\n"
           "     skipped reading\r\n"
           "  --->  Comment : wet ground\r\n"
           "     30.000      7.250  Marker  New segment\r\n";
  }
  static std::string LineTwoBytes() {
    return "LINE: L2       Direction: N   Operator: J. Smith\r\n"
           "Date: 12- 5-96    Time: 14:30: 5\r\n"
           "Component: Both   Dipole mode: Vertical   Instrument Orientation: 1\r\n"
           "Start station: 5     Final station: 5 \r\n"
           "   Station   Cond.[mS/m]  Inphase [ppt]\r\n"
           "      5.000      1.000      2.000\r\n";
  }
};

TEST_F(ListingBytesTest, FileHoldsEveryRowWithCrLf) {
  Start();
  AddSurvey();
  EXPECT_TRUE(List(listing_mode::kPrintOrFile, "C \"out.lst\" Enter Enter wait:10"));
  EXPECT_EQ(dir.read("out.lst"), LineOneBytes() + LineTwoBytes());
}

TEST_F(ListingBytesTest, OneProfileListsOnlyThatLine) {
  Start();
  AddSurvey();
  EXPECT_TRUE(List(listing_mode::kAsk, "c \"one.lst\" Enter \"l2\" Enter wait:10"));
  EXPECT_EQ(dir.read("one.lst"), LineTwoBytes());
}

TEST_F(ListingBytesTest, PrinterMappedToAFileGetsALineFeedBeforeEachBlock) {
  Start({dir.file("lpt1.out"), ""});
  AddSurvey();
  EXPECT_TRUE(List(listing_mode::kPrintOrFile, "Enter Enter wait:10")) << "P is the default";
  EXPECT_EQ(dir.read("lpt1.out"), "\n" + LineOneBytes() + "\n" + LineTwoBytes());
  EXPECT_FALSE(dir.exists("LPT1.PRN"));
}

TEST_F(ListingBytesTest, PrinterMappedToACommandGetsExactlyTheListing) {
  Start({"|sh -c 'cat > \"$0\"' " + dir.file("cmd.out"), ""});
  AddSurvey();
  EXPECT_TRUE(List(listing_mode::kAsk, "P Enter wait:10"));
  EXPECT_EQ(dir.read("cmd.out"), "\n" + LineOneBytes() + "\n" + LineTwoBytes());
}

TEST_F(ListingBytesTest, AFailingPrinterCommandShowsTheDeviceFault) {
  Start({"|false", ""});
  AddSurvey();
  EXPECT_FALSE(List(listing_mode::kAsk, "P Enter wait:10")) << "the message waits for a key";
  EXPECT_TRUE(ScreenShows("Device fault. Check printer"));
  EXPECT_EQ(program->store.pointCount, 5);
}

TEST_F(ListingBytesTest, AnUnsetPrinterPortWritesLpt1PrnAndSaysSo) {
  Start();
  AddSurvey();
  EXPECT_FALSE(List(listing_mode::kAsk, "P Enter wait:10"));
  EXPECT_EQ(dir.read("LPT1.PRN"), "\n" + LineOneBytes() + "\n" + LineTwoBytes());
  EXPECT_TRUE(ScreenShows("No printer is set for LPT1"));
  EXPECT_TRUE(ScreenShows("LPT1.PRN"));
}

TEST_F(ListingBytesTest, EscStopsTheOutputBeforeTheNextPoint) {
  Start();
  AddSurvey();
  EXPECT_TRUE(List(listing_mode::kAsk, "C \"esc.lst\" Enter Enter Esc"));
  const std::string bytes = LineOneBytes();
  EXPECT_EQ(dir.read("esc.lst"), bytes.substr(0, bytes.find("      0.000")));
}

class DisplayListingTest : public ListingTest {
 protected:
  void SetUp() override {
    Start();
    AddLine("L1", 'Q', Readings(40));
  }
};

TEST_F(DisplayListingTest, DisplayDataAsksOnlyForTheProfile) {
  EXPECT_FALSE(List(listing_mode::kDisplay, ""));
  EXPECT_NE(Row(21).find("Specify profile or press <ENTER> for ALL :"), std::string::npos);
  EXPECT_EQ(Row(19).find("(D)isplay"), std::string::npos);
  EXPECT_NE(Row(22).find(" <Esc> to exit "), std::string::npos);
  EXPECT_EQ(host->screen().cellAt(22, 34).fg, 4);
  EXPECT_EQ(host->screen().cellAt(22, 34).bg, 7);
}

TEST_F(DisplayListingTest, StopsAfterTwentyTwoCountedRowsWithMoreToCome) {
  EXPECT_FALSE(List(listing_mode::kDisplay, "Enter wait:10"));
  EXPECT_EQ(Row(1), "LINE: L1       Direction: N   Operator: J. Smith");
  EXPECT_EQ(Row(5), "   Station   Conductivity [mS/m]");
  EXPECT_EQ(Row(23), "    170.000     37.500");
  EXPECT_NE(Row(24).find("Profile L1 - more to come, any key to continue or <Esc> to exit"),
            std::string::npos);
  EXPECT_EQ(host->screen().cellAt(1, 1).fg, 15);
  EXPECT_EQ(host->screen().cellAt(4, 1).fg, 15);
  EXPECT_EQ(host->screen().cellAt(5, 4).fg, 7);
  EXPECT_EQ(host->screen().cellAt(24, 9).bg, 7);
}

TEST_F(DisplayListingTest, ContinuesFromRow24AndEndsOnRow25) {
  EXPECT_FALSE(List(listing_mode::kDisplay, "Enter wait:10 Space wait:10"));
  EXPECT_EQ(Row(1), "    170.000     37.500") << "one row of the page before stays";
  EXPECT_EQ(Row(2), "    180.000     38.500");
  EXPECT_EQ(Row(23), "    390.000     59.500");
  EXPECT_EQ(Row(24), "");
  EXPECT_NE(Row(25).find("End of data, any key to continue..."), std::string::npos);
}

TEST_F(DisplayListingTest, EscAtThePagePromptEndsTheListing) {
  EXPECT_TRUE(List(listing_mode::kDisplay, "Enter wait:10 Esc"));
  EXPECT_EQ(Row(25), "");
  EXPECT_EQ(host->screen().foreground(), 7);
  EXPECT_EQ(host->screen().background(), 0);
}

TEST_F(DisplayListingTest, TitleRowsOfLaterLinesCountSoNoneScrollsAwayUnseen) {
  for (int i = 2; i <= 5; ++i) AddLine("S" + std::to_string(i), 'Q', Readings(1));
  program->store.lines[1].lastPoint = program->store.lines[1].firstPoint;  // L1: one reading
  // Blocks of 6 rows: the first page holds 23 rows, the fourth line's title
  // is row 19 and its reading would be row 24. Were the later titles not
  // counted, the page would scroll before the prompt.
  EXPECT_FALSE(List(listing_mode::kDisplay, "Enter wait:10"));
  EXPECT_EQ(Row(1).substr(0, 8), "LINE: L1");
  EXPECT_EQ(Row(19).substr(0, 8), "LINE: S4");
  EXPECT_NE(Row(24).find("Profile S4 - more to come"), std::string::npos);
}

TEST_F(DisplayListingTest, OneProfileEndsWithItsName) {
  AddLine("L2", 'Q', Readings(2));
  EXPECT_FALSE(List(listing_mode::kDisplay, "\"l2\" Enter wait:10"));
  EXPECT_EQ(Row(1).substr(0, 8), "LINE: L2");
  EXPECT_NE(Row(25).find("End of profile line L2, any key to continue..."), std::string::npos);
}

TEST_F(DisplayListingTest, AnUnknownProfileIsRefusedAndAskedAgain) {
  EXPECT_FALSE(List(listing_mode::kDisplay, "\"L9\" Enter"));
  EXPECT_NE(Row(21).find("Profile line L9 was not entered, press any key"), std::string::npos);
  EXPECT_EQ(host->screen().cellAt(21, 6).bg, 7);
  EXPECT_FALSE(List(listing_mode::kDisplay, "x"));
  EXPECT_NE(Row(21).find("Specify profile"), std::string::npos);
}

TEST_F(ListingTest, TheOutputQuestionTakesOnlyItsLetters) {
  Start();
  AddLine("L1", 'Q', Readings(1));
  // Keys that are no answer leave the question standing.
  EXPECT_FALSE(List(listing_mode::kAsk, "X 7 Up F1 Space"));
  EXPECT_NE(Row(19).find("(D)isplay, (P)rint or (C)reate ASCII file (default is D) :"),
            std::string::npos);
  EXPECT_EQ(Row(21).find("Specify"), std::string::npos);
  // Mode 2 offers no display.
  EXPECT_FALSE(List(listing_mode::kPrintOrFile, "d"));
  EXPECT_NE(Row(19).find("(P)rint or (C)reate ASCII file (default is P) :"), std::string::npos);
  EXPECT_EQ(Row(20).find("Enter output file name"), std::string::npos);
  EXPECT_FALSE(List(listing_mode::kPrintOrFile, "c"));
  EXPECT_NE(Row(19).find(":C"), std::string::npos) << "the letter is echoed";
  EXPECT_NE(Row(20).find("Enter output file name (<Esc> to exit) :"), std::string::npos);
}

TEST_F(ListingTest, AnyTypedTextAtTheQuestionsLeavesNoFileAndTheStoreAlone) {
  const std::string kAnswers[] = {
      "Esc",                                          // leave at the first question
      "C Enter",                                      // empty file name
      "C \"   \" Enter",                              // blanks only
      "C Esc",                                        //
      "C \"abc\" Enter Esc",                          // leave at the profile question
      "D \"" + std::string(300, 'z') + "\" Esc Esc",  // far too long a profile name
  };
  for (const std::string& answer : kAnswers) {
    SCOPED_TRACE(answer);
    Start();
    AddLine("L1", 'Q', Readings(3));
    List(listing_mode::kAsk, answer);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_EQ(program->store.pointCount, 3);
  }
}

TEST_F(ListingTest, AFileThatCannotBeCreatedGivesItsMessage) {
  Start();
  AddLine("L1", 'Q', Readings(3));
  EXPECT_FALSE(List(listing_mode::kAsk, "C \"nodir/x.lst\" Enter Enter"));
  EXPECT_TRUE(ScreenShows("Path not found"));
}

// Another copy running in the same folder keeps its points in the file it
// took first; this copy then has the next name.
TEST_F(ListingTest, AnotherCopysScratchFileIsNeverOverwrittenByAnyPath) {
  auto other = ScratchFile::Open(dir.str());
  ASSERT_TRUE(other.ok());
  const ScratchRecord kept{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  ASSERT_TRUE((*other)->Write(1, kept).ok());
  Start();
  ASSERT_TRUE(program->store.OpenScratch(dir.str()).ok());
  ASSERT_EQ(program->store.scratchPath(), dir.file("VEL72K01.TMP"));
  AddLine("L1", 'Q', Readings(3));
  std::filesystem::create_symlink("VEL72KRT.TMP", dir.file("L.TXT"));
  std::filesystem::create_hard_link(dir.file("VEL72KRT.TMP"), dir.file("H.TXT"));
  for (const char* name : {"\"vel72krt.tmp\"", "\"l.txt\" Enter", "\"H.TXT\" Enter"}) {
    EXPECT_FALSE(List(listing_mode::kAsk, std::string("C ") + name + " Enter")) << name;
    EXPECT_TRUE(ScreenShows("holds the entered data")) << name;
  }
  ScratchRecord back{};
  ASSERT_TRUE((*other)->Read(1, back).ok());
  EXPECT_EQ(back, kept);
  EXPECT_EQ(dir.read("VEL72KRT.TMP").size(), 18u * ScratchFile::kGrowRecords);
  program->store.CloseAndDeleteScratch();
}

// Points past 6000 lost from a cut scratch file end the listing without
// being listed as zeros, and the user is told once, on the display or into
// a file alike.
TEST_F(ListingTest, ACutScratchFileEndsTheListingBeforeItsPointsAndSaysSoOnce) {
  Start();
  ASSERT_TRUE(program->store.OpenScratch(dir.str()).ok());
  ProfileStore& store = program->store;
  store.pointCount = 5998;  // the line runs from 5999 into the scratch file
  AddLine("L1", 'Q', Readings(4));
  ASSERT_EQ(truncate(store.scratchPath().c_str(), 0), 0);
  const std::string kTold = "Points past 6000 were lost: VEL72KRT.TMP was cut short";

  EXPECT_FALSE(List(listing_mode::kAsk, "C \"OUT.TXT\" Enter Enter"));
  EXPECT_TRUE(ScreenShows(kTold));
  EXPECT_TRUE(ScreenShows("Clean Program Memory and enter the data files again"));
  EXPECT_FALSE(ScreenShows("error"));
  const std::string listed = dir.read("OUT.TXT");
  EXPECT_NE(listed.find("      0.000     20.500"), std::string::npos) << listed;
  EXPECT_NE(listed.find("     10.000     21.500"), std::string::npos) << listed;
  EXPECT_EQ(listed.find("     20.000"), std::string::npos) << listed;
  EXPECT_EQ(listed.find("      0.000      0.000"), std::string::npos) << listed;

  // Told once: the display listing stops at the same point without a word.
  EXPECT_TRUE(List(listing_mode::kDisplay, "Enter"));
  EXPECT_FALSE(ScreenShows(kTold));
  EXPECT_TRUE(ScreenShows("     10.000     21.500"));
  EXPECT_FALSE(ScreenShows("      0.000      0.000"));
  EXPECT_TRUE(store.scratchDamaged());
  program->store.CloseAndDeleteScratch();
}

// A FIFO (or a device) is no output file: writing a listing into one
// blocked for good once nobody read it.
TEST_F(ListingTest, AnOutputFileThatIsNoRegularFileIsRefused) {
  Start();
  AddLine("L1", 'Q', Readings(3));
  HeldFifo fifo(dir.file("OUT.LST"));
  ASSERT_TRUE(fifo.ok());
  EXPECT_FALSE(List(listing_mode::kAsk, "C \"out.lst\" Enter Enter"));
  EXPECT_TRUE(ScreenShows("Path/File access error"));
}

TEST_F(ListingTest, TheScratchFileIsNeverOverwritten) {
  Start();
  ASSERT_TRUE(program->store.OpenScratch(dir.str()).ok());
  AddLine("L1", 'Q', Readings(3));
  ASSERT_TRUE(program->store.StorePoint(6001, {1, 2, 3, 4, 0}).ok());
  // Twelve characters end the name at once; Enter answers the profile.
  EXPECT_FALSE(List(listing_mode::kAsk, "C \"vel72krt.tmp\" Enter"));
  EXPECT_TRUE(ScreenShows("holds the entered data"));
  DataPoint back;
  ASSERT_TRUE(program->store.FetchPoint(6001, back).ok());
  EXPECT_EQ(back, (DataPoint{1, 2, 3, 4, 0}));
  program->store.CloseAndDeleteScratch();
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

class NoPrograms final : public Programs {
 public:
  std::string siblingPath(std::string_view) const override { return ""; }
  bool siblingExists(std::string_view) const override { return false; }
  Status startSibling(std::string_view) override { return Status::Fail(err::kFileNotFound); }
};

TEST_F(ListingTest, AFullDiskGivesItsMessageAndTheFileIsClosed) {
  Start();
  OsFaults os;
  os.failEveryWrite();
  PosixFiles fullDisk(FilesConfig{dir.str(), {}, &os.calls()});
  NoPrograms programs;
  Platform platform{host->screen(), host->keyboard(), host->speaker(), host->clock(),
                    fullDisk,       host->serial(),   host->printer(), programs};
  Vel72k onFullDisk(platform);
  onFullDisk.store.lines[1] = {"L1", 'Q', 'V', '1', 0, 1, 2024};
  onFullDisk.store.profileCount = 1;
  for (int i = 1; i <= 2024; ++i)
    ASSERT_TRUE(onFullDisk.store.StorePoint(i, {float(i), 5, 1, 0, 0}).ok());
  onFullDisk.store.pointCount = 2024;
  host->keys("C \"full.lst\" Enter Enter wait:100");
  EXPECT_THROW(DataListing(onFullDisk, listing_mode::kAsk), ScriptExhausted)
      << "the message waits for a key";
  EXPECT_TRUE(ScreenShows("Disk full. Save the file to another disk"));
  EXPECT_GE(os.opens(), 1);
  EXPECT_EQ(os.opens(), os.closes()) << "the file is closed";
  DataPoint last;
  ASSERT_TRUE(onFullDisk.store.FetchPoint(2024, last).ok());
  EXPECT_EQ(last.station, 2024.0f);
}

// The screen says Esc aborts: a printer that takes nothing (a print command
// that stopped reading) must not hold the key until its time-out, which
// would then show "Device timeout" and take the Esc as the key for it.
TEST_F(ListingTest, EscWhileThePrinterTakesNothingEndsTheListingAtOnce) {
  Start();
  std::array<std::unique_ptr<PrinterTarget>, 2> targets;
  targets[0] = std::make_unique<CommandTarget>(std::vector<std::string>{"sleep", "1000"},
                                               /*timeoutMs=*/20000);
  FilePrinter stuck(std::move(targets));
  NoPrograms programs;
  Platform platform{host->screen(), host->keyboard(), host->speaker(), host->clock(),
                    host->files(),  host->serial(),   stuck,           programs};
  Vel72k printing(platform);
  // Far more than a pipe holds: the listing waits for room long before its
  // end. The scripted wait outlasts the polls before each point up to then,
  // so the Esc comes while the printer waits.
  constexpr int kPoints = 4000;
  printing.store.lines[1] = {"L1", 'B', 'V', '1', 0, 1, kPoints};
  printing.store.profileCount = 1;
  for (int i = 1; i <= kPoints; ++i)
    ASSERT_TRUE(printing.store.StorePoint(i, {float(i), 5, 1, 0, 0}).ok());
  printing.store.pointCount = kPoints;
  host->keys("P Enter wait:0.6 Esc");
  DataListing(printing, listing_mode::kPrintOrFile);
  EXPECT_TRUE(host->speaker().tones().empty()) << "a message box was shown";
  EXPECT_FALSE(ScreenShows("Device timeout"));
  EXPECT_EQ(host->keyboard().rest(), "");
}

}  // namespace
}  // namespace vel::testing
