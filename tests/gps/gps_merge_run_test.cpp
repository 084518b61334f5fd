/*
 * Runs the whole GPS merge from scripted keys and checks what it leaves behind: the created file,
 * the error list, the screen and the work files. Most tests write a small data file and a position
 * file, go through the menu and compare the results; a few call runGpsMerge directly with settings
 * they fill in themselves. A run gives false when the script ends while the program still waits
 * for a key, so false is the usual result here and true means that the merge returned by itself.
 * Input files must be on disk before the run starts.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "gps/gps_merge_run.h"
#include "tests/gps/gps_merge_fixture.h"
#include "tests/support/store_lines.h"

namespace vel::testing {
namespace {

class GpsRunTest : public GpsMergeTest {
 protected:
  // Every test starts with a readable G.GPS. The results below show a track from 12:00:00 to
  // 12:00:10 with northing fixed at 4530.1234 and easting going from -7530.5000 by -0.001 a
  // second, so a reading s seconds after noon belongs at -7530.5 - s / 1000. Tests that need other
  // fixes write over the file.
  GpsRunTest() { WriteLines("G.GPS", TenSecondsOfFixes()); }

  // The whole run through the menu: names, NMEA, Geosoft output, then
  // `keys` for the reports and the track.
  bool Merge(const std::string& keys, const std::string& exists = "") {
    // Names go in without their extensions: "OUT" becomes OUT.XYZ and "D" becomes D.K72. `exists`
    // answers the question about a created file that is already there, "A" to append to it. Item
    // 11 starts the merge, so it has to come after the names.
    return Run(MenuScript().Files("OUT", "D", "G.GPS", 'N', exists).Item(11, keys));
  }
};

TEST_F(GpsRunTest, ReadingsGetTheirInterpolatedPositions) {
  // The first stamp lies between fixes: 2.5 s after noon gives -7530.5 - 0.0025 = -7530.5025. The
  // last falls exactly on the final fix, which shows that the end of the track still counts as
  // inside. The SH10 reading has a stamp in range and is dropped for its mode alone.
  WriteDataFile("D.K72", {"L   A        BV1  E Y.5", "T   01-01-2000 12:00:00",
                          Reading(0, 10.5, 1.25, "12:00:02.50"),
                          Reading(1, 11, 2, "12:00:05.00", "SH10"),  // other mode
                          Reading(2, 12, 3, "12:00:10.00")});
  EXPECT_FALSE(Merge("Space"));  // the track waits for its key
  EXPECT_EQ(ReadLines("OUT.XYZ"),
            (std::vector<std::string>{
                "LINE A",
                "  -7530.5025000   4530.1234000     10.50      1.25  12:00:02.50",
                "  -7530.5100000   4530.1234000     12.00      3.00  12:00:10.00",
            }));
  // An error list without entries must not stay on disk, or it would suggest that records were
  // skipped.
  EXPECT_FALSE(dir.exists("ERROR.LST"));
  EXPECT_TRUE(NoIntermediateFiles());
  // Back in the menu with the names emptied.
  EXPECT_EQ(Text(5, 16), "Name of file to be created :");
  EXPECT_EQ(Text(9, 16), "Format of GPS file         : NMEA Data Message (GGA Command)");
}

TEST_F(GpsRunTest, GeosoftLinesAreWrittenAlsoWithoutPositions) {
  // The track covers 12:00:00 to 12:00:10. EARLY is a minute before it and LATE one second after
  // it, so both give a LINE record with no reading under it, while INSIDE gives both. That makes
  // four lines: EARLY, INSIDE, its reading, LATE.
  WriteDataFile("D.K72", {"L   EARLY    BV1  E Y.5", "T   x", Reading(0, 1, 1, "11:59:00.00"),
                          "L   INSIDE   BV1  E Y.5", "T   x", Reading(0, 1, 1, "12:00:01.00"),
                          "L   LATE     BV1  E Y.5", "T   x", Reading(0, 1, 1, "12:00:11.00"),
                          "L   NEVER    BV1  E Y.5"});
  EXPECT_FALSE(Merge("Space"));
  const std::vector<std::string> lines = ReadLines("OUT.XYZ");
  // The size is asserted, not just expected, because the indexing below would run past the end of
  // a shorter vector.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "LINE EARLY");
  EXPECT_EQ(lines[1], "LINE INSIDE");
  EXPECT_EQ(lines[3], "LINE LATE");
  // After the last fix matching ends: the line after it is not written.
}

TEST_F(GpsRunTest, OtherFormatsWriteNoLineRecords) {
  WriteDataFile("D.K72", {"L   A        BV1  E Y.5", "T   x", Reading(0, 1, 1, "12:00:01.00")});
  // Item 4 changes the output format before the names are given, and the created file is then
  // plain OUT with no .XYZ. The single record is the reading one second after noon, at -7530.5010;
  // a LINE record would make the count two.
  EXPECT_FALSE(Run(MenuScript().Item(4, "A").Files("OUT", "D", "G.GPS", 'N').Item(11, "Space")));
  EXPECT_EQ(ReadLines("OUT").size(), 1u);
  EXPECT_EQ(ReadLines("OUT")[0].substr(0, 15), "  -7530.5010000");
}

TEST_F(GpsRunTest, ReadingsOfAnotherModeGiveTheNothingWrittenReport) {
  // The line and its reading agree with each other (BH1 and SH10) but not with the mode the merge
  // is set to. The stamp is within the track, so only the mode keeps the reading out, and this
  // counts as unwanted data, not as an error.
  WriteDataFile("D.K72",
                {"L   A        BH1  E Y.5", "T   x", Reading(0, 1, 1, "12:00:01.00", "SH10")});
  EXPECT_FALSE(Merge(""));
  EXPECT_TRUE(ScreenHas("No records written to created file.  It appears that"));
  EXPECT_TRUE(ScreenHas("TR72K and GPS files do not have common time range"));
  EXPECT_FALSE(ScreenHas("Some records from input file(s) were skipped"));
  // Nothing was logged, so the empty error list is gone.
  EXPECT_FALSE(dir.exists("ERROR.LST"));
  EXPECT_TRUE(NoIntermediateFiles());
}

TEST_F(GpsRunTest, UnreadableRecordsAreListedWithTheirLineNumbers) {
  std::vector<std::string> fixes = TenSecondsOfFixes();
  fixes.insert(fixes.begin() + 2, "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48");  // not counted
  fixes.insert(fixes.begin() + 3, "$GPGGA,120001.50,4530.1234,N,07530.5015,W,0,00,,,M,,M,,");
  WriteLines("G.GPS", fixes);
  WriteDataFile("D.K72", {"L   A        BV1  E Y.5", "T   x", "SV10     0.000", "Z junk",
                          Reading(0, 1, 1, "12:00:01.00")});
  EXPECT_FALSE(Merge(""));
  EXPECT_TRUE(ScreenHas("Some records from input file(s) were skipped"));
  EXPECT_TRUE(ScreenHas("Check file ERROR.LST for more information"));
  EXPECT_EQ(ReadLines("ERROR.LST"), (std::vector<std::string>{
                                        "File: G.GPS  line:  3 ",
                                        "$GPGGA,120001.50,4530.1234,N,07530.5015,W,0,00,,,M,,M,,",
                                        "File: D.K72  line:  4 ",
                                        "SV10     0.000",
                                        "File: D.K72  line:  5   unrecognized record",
                                        "Z junk",
                                    }));
}

TEST_F(GpsRunTest, LineNumbersGoPastSixteenBits) {
  // A day at 1 Hz has more lines than a 16-bit counter holds.
  std::vector<std::string> fixes(40000, Gga("120000.00", "4530.1234", "07530.5000"));
  fixes.push_back("$GPGGA,120001.00,,,,,0,00,,,M,,M,,");
  WriteLines("G.GPS", fixes);
  WriteDataFile("D.K72", {"L   A        BV1  E Y.5", "T   x", Reading(0, 1, 1, "12:00:00.00")});
  EXPECT_FALSE(Merge("Space"));
  EXPECT_EQ(ReadLines("ERROR.LST").at(0), "File: G.GPS  line:  40001 ");
}

TEST_F(GpsRunTest, TrimbleLineNumbersCountTheHeader) {
  WriteLines("T.GPS", {"header one", "header two", "@@@@", "1 100.0 200.0 0 0 0 43200", "1 100.0",
                       "1 110.0 210.0 0 0 0 43210"});
  WriteDataFile("D.K72", {"L   A        BV1  E Y.5", "T   x", Reading(0, 1, 1, "12:00:05.00")});
  EXPECT_FALSE(Run(MenuScript().Files("OUT", "D", "T.GPS", 'T').Item(11, "Space")));
  EXPECT_EQ(ReadLines("ERROR.LST"),
            (std::vector<std::string>{"File: T.GPS  line:  5 ", "1 100.0"}));
  EXPECT_EQ(ReadLines("OUT.XYZ")[1], "      105.000      205.000      1.00      1.00  12:00:05.00");
}

TEST_F(GpsRunTest, FormatFailureGoesBackToTheMenuWithTheStoreIntact) {
  // A line already in memory before the merge shows that a failed merge does not clear or change
  // the program's data.
  AppendLine(program->store,
             {.lineName = "KEPT", .component = 'B', .mode = 'V', .orientation = '1'},
             {{0, 1, 2, 0, point_flag::kPlain}}, Tally::kExtentsAndComments);
  // No line of "@" follows, so the whole file is taken as header and the failure can only be known
  // at its end.
  WriteLines("T.GPS", {"a header that never ends", "1 100.0 200.0 0 0 0 43200"});
  WriteDataFile("D.K72", {"L   A        BV1  E Y.5", "T   x", Reading(0, 1, 1, "12:00:05.00")});
  dir.write("KEEP.XYZ", "earlier merge\r\n");
  // The script stops at the message, so its text is still on the screen to be checked. The second
  // run presses Space to get past it and must land in the menu.
  EXPECT_FALSE(Run(MenuScript().Files("KEEP", "D", "T.GPS", 'T', "A").Item(11)));
  EXPECT_TRUE(ScreenHas("This format of position file not supported"));
  EXPECT_TRUE(ScreenHas("Press any key to continue"));
  EXPECT_FALSE(Run(MenuScript().Files("NEW", "D", "T.GPS", 'T').Item(11, "Space")));
  // The menu again, not the end of the program.
  EXPECT_EQ(Text(2, 3), "   *****   VEL72KRT   Create XYZ file from TR72K and GPS files   *****");
  EXPECT_EQ(program->store.profileCount, 1);
  EXPECT_EQ(program->store.lines[1].lineName, "KEPT");
  EXPECT_FALSE(dir.exists("ERROR.LST"));
  EXPECT_FALSE(dir.exists("NEW.XYZ"));  // made empty by the name question, removed
  EXPECT_EQ(dir.read("KEEP.XYZ"), "earlier merge\r\n");
  EXPECT_TRUE(NoIntermediateFiles());
}

TEST_F(GpsRunTest, DataFileThatLostItsStampsIsAFormatFailure) {
  // Only the heading is left, with no line or reading after it. The menu is bypassed here and the
  // settings are handed over directly, with G.GPS still in order, so the failure comes from the
  // data file.
  WriteLines("D.K72", {"TR72K V1.00 R72K D.K72"});
  GpsMergeSettings settings;
  settings.outputName = "OUT.XYZ";
  settings.dataFileName = "D.K72";
  settings.gpsFileName = "G.GPS";
  settings.gpsFormat = GpsFormat::kNmea;
  EXPECT_FALSE(RunScript("", [&] { runGpsMerge(*program, settings); }));
  EXPECT_TRUE(ScreenHas("This format of position file not supported"));
  EXPECT_TRUE(ScreenHas("Press any key to stop the program"));
  // This failure ends the program instead of going back to the menu: with a key to answer the
  // message, runGpsMerge returns true, where the unsupported Trimble file above led back to the
  // menu.
  EXPECT_TRUE(RunScript("Space", [&] { runGpsMerge(*program, settings); }));
  EXPECT_FALSE(dir.exists("ERROR.LST"));
  EXPECT_FALSE(dir.exists("OUT.XYZ"));
  EXPECT_TRUE(NoIntermediateFiles());
}

TEST_F(GpsRunTest, FewerThanTwoFixesSaySoAndWriteNothing) {
  // Interpolation needs a fix on each side of a reading. One fix is not enough even though the
  // reading has exactly its time, and the report must name this cause and not blame the time
  // range.
  WriteLines("G.GPS", {TenSecondsOfFixes()[0], "$GPGGA,garbage"});
  WriteDataFile("D.K72", {"L   A        BV1  E Y.5", "T   x", Reading(0, 1, 1, "12:00:00.00")});
  EXPECT_FALSE(Merge("Space"));  // past the skipped-records report
  EXPECT_TRUE(ScreenHas("fewer than two positions that could be read,"));
  EXPECT_FALSE(ScreenHas("common time range"));
  EXPECT_EQ(dir.read("OUT.XYZ"), "");
}

TEST_F(GpsRunTest, IntermediateFilesGoAlsoWhenTheRunIsCutShort) {
  WriteLines("G.GPS", {TenSecondsOfFixes()[0], "$GPGGA,garbage", TenSecondsOfFixes()[5]});
  WriteDataFile("D.K72", {"L   A        BV1  E Y.5", "T   x", Reading(0, 1, 1, "12:00:02.00")});
  // The script ends while the skipped-records report waits for its key.
  EXPECT_FALSE(Merge(""));
  EXPECT_TRUE(ScreenHas("Some records from input file(s) were skipped"));
  EXPECT_TRUE(NoIntermediateFiles());
}

TEST_F(GpsRunTest, NamesTheRunWouldWriteOverAreRefused) {
  WriteDataFile("D.K72", {"L   A        BV1  E Y.5", "T   x", Reading(0, 1, 1, "12:00:02.00")});
  const std::string fixes = dir.read("G.GPS");
  WriteLines("GPSDATA.GPS", TenSecondsOfFixes());
  // The name is typed in lower case and still has to match the work file GPSDATA.GPS. The contents
  // are compared afterwards because a refusal that came after the file was opened for writing
  // would already have emptied it.
  EXPECT_FALSE(Run(MenuScript().Files("OUT", "D", "gpsdata.gps", 'N').Item(11)));
  EXPECT_TRUE(ScreenHas("File GPSDATA.GPS has the name of a work file of the merge,"));
  EXPECT_EQ(dir.read("GPSDATA.GPS"), fixes);
  // Here the created file and the GPS file are the same. Answering "A" to the question about the
  // existing file must not get round the refusal.
  EXPECT_FALSE(Run(MenuScript().Files("G.GPS", "D", "G.GPS", 'N', "A").Item(11)));
  EXPECT_TRUE(ScreenHas("File G.GPS is read by the merge,"));
  EXPECT_EQ(dir.read("G.GPS"), fixes);
}

TEST_F(GpsRunTest, EnormousGpsLineStopsTheRunWithAMessage) {
  std::vector<std::string> fixes = TenSecondsOfFixes();
  // A line of 300 KiB stands for input that has no line ends where they are expected. The run must
  // stop with an error instead of merging the fixes around it.
  fixes.insert(fixes.begin() + 1, std::string(300 * 1024, 'x'));
  WriteLines("G.GPS", fixes);
  WriteDataFile("D.K72", {"L   A        BV1  E Y.5", "T   x", Reading(0, 1, 1, "12:00:02.00")});
  EXPECT_FALSE(Merge(""));
  EXPECT_TRUE(ScreenHas("Path/File access error"));
  EXPECT_TRUE(ScreenHas("No records written to created file."));
  EXPECT_FALSE(dir.exists("OUT.XYZ"));
  EXPECT_TRUE(NoIntermediateFiles());
}

TEST_F(GpsRunTest, BinaryGpsFileOfEveryFormatEndsWithAMessage) {
  std::string binary;
  // The bytes come from a formula, so each run of the test sees the same data. Adding i / 13 keeps
  // the pattern from simply repeating every 256 bytes. The text after it tries an exponent too
  // large for a double, a NaN and a time out of range.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919 + i / 13) % 256);
  dir.write("BIN.GPS", binary + "\r\n12:00:00 1e999 -nan, 25:61:61\r\n");
  WriteDataFile("D.K72", {"L   A        BV1  E Y.5", "T   x", Reading(0, 1, 1, "12:00:02.00")});
  const struct {
    char format;
    const char* keys;  // past the skipped-records report, when there is one
    const char* message;
  } kCases[] = {
      {'T', "", "This format of position file not supported"},
      {'D', "", "This format of position file not supported"},
      {'W', "Space", "fewer than two positions that could be read,"},
      {'A', "Space", "fewer than two positions that could be read,"},
      {'N', "", "fewer than two positions that could be read,"},  // no GGA: nothing logged
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.format);
    // Each case leaves its keys where its message is still on the screen: format failures wait at
    // once, while the formats that log bad records first need Space to pass that report.
    EXPECT_FALSE(Run(MenuScript().Files("OUT", "D", "BIN.GPS", c.format, "O").Item(11, c.keys)));
    EXPECT_TRUE(ScreenHas(c.message)) << ScreenText();
    EXPECT_EQ(dir.read("OUT.XYZ"), "");
    EXPECT_TRUE(NoIntermediateFiles());
  }
}

TEST_F(GpsRunTest, GpsFileGoneBeforeTheRunIsReported) {
  WriteDataFile("D.K72", {"L   A        BV1  E Y.5", "T   x", Reading(0, 1, 1, "12:00:02.00")});
  GpsMergeSettings settings;
  settings.outputName = "OUT.XYZ";
  settings.dataFileName = "D.K72";
  settings.gpsFileName = "GONE.GPS";
  EXPECT_FALSE(RunScript("", [&] { runGpsMerge(*program, settings); }));
  EXPECT_TRUE(ScreenHas("File not found"));
  // A folder with the right name exists, so the check for a missing file passes and the failure
  // has to be caught when it is opened or read.
  std::filesystem::create_directory(dir.path() / "FOLDER.GPS");
  settings.gpsFileName = "FOLDER.GPS";
  EXPECT_FALSE(RunScript("", [&] { runGpsMerge(*program, settings); }));
  EXPECT_TRUE(ScreenHas("Path/File access error"));
  EXPECT_TRUE(NoIntermediateFiles());
}

// A full disk while the created file is written: nothing half-written is
// left as if it were complete.
TEST_F(GpsRunTest, FullDiskLeavesTheCreatedFileAsItWas) {
  WriteDataFile("D.K72", {"L   A        BV1  E Y.5", "T   x", Reading(0, 1, 1, "12:00:02.00")});
  for (const char action : {'A', 'O'}) {
    SCOPED_TRACE(action);
    dir.write("OUT.XYZ", "earlier merge\r\n");
    GpsMergeSettings settings;
    settings.outputName = "OUT.XYZ";
    settings.outputAction = action;
    settings.dataFileName = "D.K72";
    settings.gpsFileName = "G.GPS";
    settings.gpsFormat = GpsFormat::kNmea;
    // Counting starts again for each round, so that write 3 below means the third write of this
    // run.
    os.resetCounts();
    // The two intermediate files are written at their closes, the created file third.
    os.failWrite(3);
    EXPECT_FALSE(RunScript("", [&] { runGpsMerge(*program, settings); }));
    EXPECT_TRUE(ScreenHas("Disk full. Save the file to another disk"));
    // With "A" the old file must survive unchanged. With "O" its contents were given up, so a
    // partly written file is removed altogether.
    EXPECT_EQ(dir.exists("OUT.XYZ"), action == 'A');
    if (action == 'A') {
      EXPECT_EQ(dir.read("OUT.XYZ"), "earlier merge\r\n");
    }
    // The failure path has to close its files too; a handle left open would show up here.
    EXPECT_TRUE(os.openFds().empty());
    EXPECT_TRUE(NoIntermediateFiles());
    // Turns the failure off so that it does not carry over into the next round.
    os.failWrite(0);
  }
}

TEST_F(GpsRunTest, AppendingKeepsWhatTheFileHeld) {
  WriteDataFile("D.K72", {"L   A        BV1  E Y.5", "T   x", Reading(0, 1, 1, "12:00:02.00")});
  // The old line must stay first and whole, with the new records after it. The reading two seconds
  // after noon lands at -7530.5020.
  dir.write("OUT.XYZ", "LINE OLD\r\n");
  EXPECT_FALSE(Merge("Space", "A"));
  EXPECT_EQ(ReadLines("OUT.XYZ"),
            (std::vector<std::string>{"LINE OLD", "LINE A",
                                      "  -7530.5020000   4530.1234000      1.00      1.00  "
                                      "12:00:02.00"}));
}

}  // namespace
}  // namespace vel::testing
