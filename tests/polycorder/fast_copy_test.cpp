// The fast copy against the simulated Polycorder on the virtual clock: ALL
// with a file listed but erased, one file, a file or DIRFILE the device
// does not have, no answer at all, a stall and a hang-up in the middle of
// a file, the menu's own checks, and the files the copy leaves behind.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/data_file_reader.h"
#include "polycorder/copy_menus.h"
#include "polycorder/fast_transfer.h"
#include "tests/polycorder/polycorder_fixture.h"

namespace vel::testing {
namespace {

// Entry box and its note: any key but Esc is the fast mode.
constexpr const char* kFastEntry = "Enter Enter ";
// From the first item to COPY FILES.
constexpr const char* kToCopy = "Down Down Down Down Enter ";

const char* const kLine1Converted =
    "TR72K V1.00 LINE1      J.SMITH   \r\n"
    "L   LINE1    BV1  N A0.5  \r\n"
    "T   1221942000 10:15:00\r\n"
    "SV11     0.000   412.000    -3.600\r\n"
    "SV11    25.000   420.000    -3.744\r\n"
    "SV11    50.000  8000.000  8000.000\r\n"
    "C  FENCE\r\n"
    "SV11    75.000   415.000    -3.686\r\n";

class FastCopyTest : public PolycorderFixture {
 protected:
  void SetUp() override { StartDevice(SampleFolder()); }

  // Runs the copy screens on the keys; true when they returned.
  bool Copy(const std::string& keys) {
    return RunScript(keys, [&] { CopyFromPolycorder(*program, result); });
  }

  // How many readings the data file gives "Enter Data Files" for a mode.
  int LoadedReadings(const std::string& file, char mode) {
    program->store.ResetStore();
    DataFileReader reader{program->store, program->kit, host->files()};
    EXPECT_EQ(CheckDataFile(reader, file).next, NextQuestion::kLineName);
    ReadProfileLines(reader, file, LineRequest{true, "", mode, '1'});
    return program->store.pointCount - program->store.commentCount;
  }

  bool NoTemporaries() const { return !dir.exists("VEL_V320.TMP") && !dir.exists("VEL_V322.TMP"); }

  OpResult result = OpResult::kMainMenu;
};

TEST_F(FastCopyTest, AllCopiesAndConvertsEachListedFileAndReportsTheMissingOne) {
  device->Command("remove LINE2", 0);
  // The script runs out at the report of the missing file.
  EXPECT_FALSE(Copy(std::string(kFastEntry) + "Enter Enter " + kToCopy));
  EXPECT_TRUE(
      ScreenHas("Following files are listed in DIRFILE but do not exist in the Polycorder"));
  EXPECT_TRUE(ScreenHas("(they were probably erased using Mode 4-2)"));
  EXPECT_NE(Row(6).find("LINE2"), std::string::npos) << ScreenText();
  EXPECT_EQ(ports->sent,
            "ALL\r 10 \r 10 \r"
            "LINE1\r 10 \r 10 \r"
            "LINE2\r"
            "GPSLINE\r 10 \r 10 \r"
            "XXXXX????\r");
  EXPECT_EQ(dir.read("LINE1.K72"), kLine1Converted);
  EXPECT_TRUE(dir.read("LINE1").starts_with("DAT:2000\r\nLINE1\r\nRT72K\r\nB\r\nV\r\n1\r\n"));
  EXPECT_TRUE(dir.read("LINE1").ends_with("\r\n&\r\n"));
  EXPECT_TRUE(dir.read("GPSLINE").starts_with("DAT:2000\r\nGPSLINE\r\nGP72K\r\nB\r\nV\r\n"));
  EXPECT_FALSE(dir.exists("LINE2"));
  EXPECT_FALSE(dir.exists("LINE2.K72"));
  EXPECT_TRUE(NoTemporaries());
  EXPECT_EQ(ports->openPorts, 0);
  EXPECT_EQ(LoadedReadings("LINE1.K72", 'V'), 4);
  EXPECT_EQ(LoadedReadings("GPSLINE.K72", 'V'), 4);
  EXPECT_EQ(program->store.gpsData, 1);
}

TEST_F(FastCopyTest, AllInLowerCaseAndTheWholeRoundBackToTheMenu) {
  // "all" typed; every report answered; back to the menu, then its end.
  EXPECT_TRUE(Copy(std::string(kFastEntry) + "Enter \"all\" Enter " + kToCopy + "Down Enter"));
  EXPECT_EQ(result, OpResult::kMainMenu);
  for (const char* name : {"LINE1.K72", "LINE2.K72", "GPSLINE.K72"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(dir.exists(name));
  }
  // The menu lists what was copied.
  EXPECT_TRUE(ScreenHas("Files copied from Polycorder")) << ScreenText();
  EXPECT_TRUE(ScreenHas("LINE1 LINE2 GPSLINE"));
  // Of each station the horizontal reading of orientation 1.
  EXPECT_EQ(LoadedReadings("LINE2.K72", 'H'), 2);
  EXPECT_TRUE(NoTemporaries());
}

TEST_F(FastCopyTest, OneFileGoesToItsCreatedFile) {
  EXPECT_FALSE(Copy(std::string(kFastEntry) +
                    "Enter \"LINE1\" Enter Down Down Enter \"MY.K72\" Enter " + "Down Down Enter"));
  EXPECT_EQ(ports->sent, "LINE1\r 10 \r 10 \r");
  EXPECT_EQ(dir.read("MY.K72"), kLine1Converted);
  EXPECT_FALSE(dir.exists("LINE1.K72"));
  EXPECT_TRUE(dir.exists("LINE1"));
  EXPECT_TRUE(ScreenHas("Created file in VEL72K format   : MY.K72"));
  EXPECT_TRUE(NoTemporaries());
}

TEST_F(FastCopyTest, RepliesThatEndTheTransfer) {
  struct Case {
    const char* name;
    const char* command;
    const char* request;  // typed at the name item ("" for ALL)
    const char* row20;
    const char* row21;
    double minimumS;  // the wait that went before
  };
  const Case cases[] = {
      {"no answer", "mode off", "LINE1", " NO CONNECTION",
       "Check RS232 cable, check if the logger is ON and DUMP72K is running", 5},
      {"no answer to ALL", "mode off", "", " NO CONNECTION",
       "Check RS232 cable, check if the logger is ON and DUMP72K is running", 10},
      {"file missing", "", "NOPE", "", "File NOPE does not exist in the Polycorder", 0},
      {"no DIRFILE", "dirfile off", "", "File DIRFILE does not exist in the Polycorder",
       "Files have to be transferred one by one", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartDevice(SampleFolder());
    if (*c.command) device->Command(c.command, 0);
    const double start = host->clock().secondsSinceMidnight();
    const std::string typed = *c.request ? std::string("\"") + c.request + "\" " : "";
    EXPECT_FALSE(Copy(std::string(kFastEntry) + "Enter " + typed + "Enter " + kToCopy));
    EXPECT_EQ(Row(20).find(c.row20) != std::string::npos, true) << ScreenText();
    EXPECT_NE(Row(21).find(c.row21), std::string::npos) << ScreenText();
    EXPECT_NE(Row(24).find("any key to continue..."), std::string::npos);
    EXPECT_GE(host->clock().secondsSinceMidnight() - start, c.minimumS);
    EXPECT_EQ(ports->openPorts, 0);
    EXPECT_EQ(ports->sent.find("XXXXX????"), std::string::npos);
  }
}

TEST_F(FastCopyTest, AStallOfMoreThanASecondEndsTheFileWithItsEndLine) {
  ports->stallAfterText = "Tc  130 -420 \r";
  ports->stallSeconds = 1.5;
  EXPECT_TRUE(Copy(std::string(kFastEntry) + "Enter \"LINE1\" Enter " + kToCopy + "Down Enter"));
  const std::string copy = dir.read("LINE1");
  EXPECT_TRUE(copy.ends_with("Tc  125 -412\r\nTc  130 -420\r\n&\r\n")) << copy;
  // The acknowledgement stopped the rest: the data file ends with the good data.
  EXPECT_TRUE(dir.read("LINE1.K72").ends_with("SV11    25.000   420.000    -3.744\r\n"));
}

TEST_F(FastCopyTest, AHangUpInTheMiddleOfAFileIsReportedAndKeepsTheEarlierFiles) {
  dir.write("OLD.K72", "kept\r\n");
  ports->hangUpAfter = 120;  // DIRFILE and the start of LINE1
  EXPECT_FALSE(Copy(std::string(kFastEntry) + "Enter Enter " + kToCopy));
  EXPECT_TRUE(ScreenHas("Device I/O error. Bad serial port or disk (57)")) << ScreenText();
  // The counter of LINE1's 19 lines stands where the line died.
  EXPECT_EQ(CellAt(21, 26).ch, 'T');
  EXPECT_EQ(CellAt(21, 50).ch, 'o');
  EXPECT_EQ(CellAt(21, 53).ch, '1');
  EXPECT_EQ(CellAt(21, 54).ch, '9');
  EXPECT_EQ(ports->openPorts, 0);
  EXPECT_EQ(dir.read("OLD.K72"), "kept\r\n");
  EXPECT_TRUE(NoTemporaries());
}

TEST_F(FastCopyTest, NoiseInTheMiddleOfAFileEndsNoWorseThanWhereTheGoodDataEnded) {
  ports->commandAfterText = "Tc  125 -412 \r";
  ports->command = "noise 400";
  EXPECT_TRUE(Copy(std::string(kFastEntry) + "Enter \"LINE1\" Enter " + kToCopy + "Down Enter"));
  EXPECT_TRUE(dir.read("LINE1").ends_with("&\r\n"));
  // The readings before the noise are there as they were sent.
  EXPECT_TRUE(dir.read("LINE1.K72").starts_with(std::string(kLine1Converted).substr(0, 124)));
  EXPECT_EQ(ports->openPorts, 0);
  EXPECT_TRUE(NoTemporaries());
}

TEST_F(FastCopyTest, FilesOfOtherInstrumentsAreReported) {
  PolycorderFiles files = SampleFolder();
  files["OTHER"] = {"$34 OTHER METER", "B", "V", "1", "X", "A", "1", "E"};
  files["DIRFILE"] = {"LINE1", "OTHER", "&"};
  StartDevice(files);
  EXPECT_FALSE(Copy(std::string(kFastEntry) + "Enter Enter " + kToCopy));
  EXPECT_TRUE(ScreenHas("Following files were acquired using other than TR72K instrument."));
  EXPECT_TRUE(ScreenHas("Above files may not be properly copied to the disk"));
  EXPECT_NE(Row(8).find("34"), std::string::npos) << ScreenText();
  // Such a file keeps its first line under the header word.
  EXPECT_TRUE(dir.read("OTHER").starts_with("DAT:2000\r\nOTHER\r\nTR72K\r\n$34 OTHER METER\r\n"));
}

TEST_F(FastCopyTest, NamesListedByThePolycorderStayInTheCurrentDirectory) {
  PolycorderFiles files = SampleFolder();
  files["../ESCAPE"] = files["LINE1"];
  files["C:\\DOS\\X"] = files["LINE1"];
  files["DIRFILE"] = {"../ESCAPE", "C:\\DOS\\X", "&"};
  StartDevice(files);
  EXPECT_TRUE(Copy(std::string(kFastEntry) + "Enter Enter " + kToCopy + "Down Enter"));
  EXPECT_TRUE(dir.read("ESCAPE").starts_with("DAT:2000\r\n../ESCAPE\r\nRT72K\r\n"));
  EXPECT_TRUE(dir.exists("ESCAPE.K72"));
  EXPECT_TRUE(dir.exists("X.K72"));
  EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "ESCAPE"));
  EXPECT_EQ(PolycorderDiskName(".."), "NONAME");
}

TEST_F(FastCopyTest, AnExistingDiskFileIsOverwrittenOnlyAfterItsQuestion) {
  dir.write("LINE1", "an older copy\r\n");
  // Another name is given (its extension dropped); the old copy stays.
  EXPECT_TRUE(Copy(std::string(kFastEntry) + "Enter \"LINE1\" Enter " + kToCopy +
                   "n \"OTHER.TXT\" Enter Down Enter"));
  EXPECT_EQ(dir.read("LINE1"), "an older copy\r\n");
  EXPECT_TRUE(dir.read("OTHER").starts_with("DAT:2000\r\nLINE1\r\n"));
  EXPECT_EQ(dir.read("OTHER.K72"), kLine1Converted);
}

TEST_F(FastCopyTest, AnExistingDataFileIsReplacedOnlyAfterItsQuestion) {
  dir.write("LINE1.K72", "my edited data\r\n");
  // "O" at the menu's question: the copy converts into the name.
  EXPECT_TRUE(Copy(std::string(kFastEntry) + "Enter \"LINE1\" Enter Down Down Enter Enter O " +
                   "Down Down Enter Down Enter"));
  EXPECT_EQ(dir.read("LINE1.K72"), kLine1Converted);
  StartDevice(SampleFolder());
  dir.write("LINE1.K72", "my edited data\r\n");
  // Without the menu's question the conversion step asks; Esc keeps the file.
  EXPECT_TRUE(
      Copy(std::string(kFastEntry) + "Enter \"LINE1\" Enter " + kToCopy + "n Esc " + "Down Enter"));
  EXPECT_EQ(dir.read("LINE1.K72"), "my edited data\r\n");
  // O at the conversion step's question converts into the existing file,
  // also after a new name was given once.
  StartDevice(SampleFolder());
  dir.write("NEW.K72", "another file\r\n");
  EXPECT_TRUE(Copy(std::string(kFastEntry) + "Enter \"LINE1\" Enter " + kToCopy +
                   "n \"NEW.K72\" Enter O Down Enter"));
  EXPECT_EQ(dir.read("LINE1.K72"), "my edited data\r\n");
  EXPECT_EQ(dir.read("NEW.K72"), kLine1Converted);
}

TEST_F(FastCopyTest, MenuChecksBeforeATransfer) {
  // COPY without a name.
  EXPECT_FALSE(Copy(std::string(kFastEntry) + kToCopy));
  EXPECT_TRUE(ScreenHas("Files are not specified"));
  EXPECT_TRUE(ports->opened.empty());
  // The disk file with ALL.
  StartDevice(SampleFolder());
  EXPECT_FALSE(Copy(std::string(kFastEntry) + "Enter Enter Down Enter"));
  EXPECT_TRUE(ScreenHas("Option not valid if ALL files listed in the Polycorder"));
  EXPECT_EQ(host->speaker().tones().back().hz, 50);
  // The port: a refused key, then 3.
  StartDevice(SampleFolder());
  EXPECT_FALSE(Copy(std::string(kFastEntry) + "Down Down Down Enter x 3"));
  EXPECT_TRUE(ScreenHas("Serial port                     : COM3"));
  // End Program.
  StartDevice(SampleFolder());
  EXPECT_TRUE(Copy(std::string(kFastEntry) + "Up Enter"));
  EXPECT_EQ(result, OpResult::kEndProgram);
}

TEST_F(FastCopyTest, TheTransferOpensThePortAsTheDumpProgramNeedsIt) {
  EXPECT_FALSE(Copy(std::string(kFastEntry) + "Enter \"LINE1\" Enter " + kToCopy));
  ASSERT_FALSE(ports->opened.empty());
  EXPECT_EQ(ports->opened.front(), "COM1:9600,N,8,1,RS,DS,LEN=512");
}

}  // namespace
}  // namespace vel::testing
