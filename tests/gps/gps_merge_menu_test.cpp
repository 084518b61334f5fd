#include <gtest/gtest.h>

#include <filesystem>

#include "tests/gps/gps_merge_fixture.h"

namespace vel::testing {
namespace {

TEST_F(GpsMergeTest, MenuShowsTheThirteenItemsWithTheirValues) {
  EXPECT_FALSE(Run(""));
  EXPECT_EQ(Text(2, 3), "   *****   VEL72KRT   Create XYZ file from TR72K and GPS files   *****");
  const char* kRows[] = {
      "Name of file to be created : ",
      "Name of TR72K (.K72) file  : ",
      "Name of GPS file           : ",
      "Format of created file     : GEOSOFT format",
      "Format of GPS file         : Trimble ProXL/XR (DOS)",
      "Time Column                : Yes",
      "Time Shift (seconds)       : 0",
      "Dipole Mode                : Vertical Mode",
      "Instrument Orientation     : 1",
      "Components                 : Both",
      "C R E A T E   F I L E",
      "RETURN TO MAIN MENU",
      "End program",
  };
  for (int item = 1; item <= 13; ++item) {
    SCOPED_TRACE(item);
    std::string expected = kRows[item - 1];
    expected.erase(expected.find_last_not_of(' ') + 1);
    EXPECT_EQ(Text(4 + item, 16), expected);
  }
  EXPECT_EQ(Text(24, 3),
            "                       Use arrow keys to select mode and <ENTER> to execute");
  // Item 1 is highlighted: its label in 0 on 7, the rest of its row not.
  EXPECT_EQ(CellAt(5, 16).fg, colour::kBlack);
  EXPECT_EQ(CellAt(5, 16).bg, colour::kLightGrey);
  EXPECT_EQ(CellAt(6, 16).bg, colour::kBlack);
}

TEST_F(GpsMergeTest, SettingsStartFromWhatThePlotShows) {
  program->plot.plotMode = DipoleMode::kHorizontal;
  program->plot.plotOrientations = Orientations::kSecond;
  program->plot.plotComponents = Components::kConductivity;
  EXPECT_FALSE(Run(""));
  EXPECT_EQ(Text(12, 16), "Dipole Mode                : Horizontal Mode");
  EXPECT_EQ(Text(13, 16), "Instrument Orientation     : 2");
  EXPECT_EQ(Text(14, 16), "Components                 : Conductivity");
  // Both modes plotted: the merge takes one, vertical.
  program->plot.plotMode = DipoleMode::kBoth;
  program->plot.plotOrientations = Orientations::kBoth;
  EXPECT_FALSE(Run(""));
  EXPECT_EQ(Text(12, 16), "Dipole Mode                : Vertical Mode");
  EXPECT_EQ(Text(13, 16), "Instrument Orientation     : 1");
}

TEST_F(GpsMergeTest, CreateWithoutTheThreeNamesSaysSo) {
  EXPECT_FALSE(Run(MenuScript().Item(11)));
  EXPECT_TRUE(ScreenHas("One of three files is not specified,"));
  EXPECT_TRUE(ScreenHas("check three top options"));
}

TEST_F(GpsMergeTest, MenuEndsWithItsTwoResults) {
  EXPECT_TRUE(Run(MenuScript().Item(12)));
  EXPECT_EQ(result, OpResult::kMainMenu);
  EXPECT_TRUE(Run(MenuScript().Item(13)));
  EXPECT_EQ(result, OpResult::kEndProgram);
}

TEST_F(GpsMergeTest, DataFileNamesGetTheirExtension) {
  WriteDataFile("LINE.K72", {});
  WriteDataFile("PLAIN", {});
  WriteDataFile("OTHER.DAT", {});
  const struct {
    const char* typed;
    const char* shown;
  } kCases[] = {{"LINE", "LINE.K72"}, {"PLAIN.", "PLAIN"}, {"OTHER.DAT", "OTHER.DAT"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    EXPECT_FALSE(Run(MenuScript().Item(2, std::string("\"") + c.typed + "\" Enter")));
    EXPECT_EQ(Text(6, 16), std::string("Name of TR72K (.K72) file  : ") + c.shown);
  }
}

TEST_F(GpsMergeTest, MissingInputFilesAreRefusedWithoutBeingMade) {
  dir.write("TINY.K72", "GP7");  // 3 bytes count as missing
  std::filesystem::create_directory(dir.path() / "FOLDER.K72");
  for (const char* name : {"NONE", "TINY", "FOLDER"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Run(MenuScript().Item(2, std::string("\"") + name + "\" Enter")));
    EXPECT_TRUE(ScreenHas(std::string("File ") + name + ".K72 does not exists on the disk"));
  }
  EXPECT_FALSE(dir.exists("NONE.K72"));
  // After the message the question comes again; Esc leaves the name empty.
  EXPECT_FALSE(Run(MenuScript().Item(2, "\"NONE\" Enter Space Esc")));
  EXPECT_EQ(Text(6, 16), "Name of TR72K (.K72) file  :");
  EXPECT_FALSE(dir.exists("NONE.K72"));
}

TEST_F(GpsMergeTest, DataFileWithoutTimeStampsIsRefused) {
  WriteLines("PLAIN.K72", {"TR72K V1.00 R72K PLAIN.K72", "L   A        QV1  N N0.0"});
  EXPECT_FALSE(Run(MenuScript().Item(2, "\"PLAIN\" Enter")));
  EXPECT_TRUE(ScreenHas("File PLAIN.K72 is not the TR72K with Time Stamp data file format,"));
  EXPECT_TRUE(ScreenHas("check content of this file"));
}

TEST_F(GpsMergeTest, GpsFileNameIsTakenAsTyped) {
  dir.write("TRACK", "$GPGGA,...\r\n");
  EXPECT_FALSE(Run(MenuScript().Item(3, "\"TRACK\" Enter")));
  EXPECT_EQ(Text(7, 16), "Name of GPS file           : TRACK");
  EXPECT_FALSE(Run(MenuScript().Item(3, "\"TRACK.GPS\" Enter")));
  EXPECT_TRUE(ScreenHas("File TRACK.GPS does not exists on the disk"));
}

TEST_F(GpsMergeTest, FrameIsWholeAgainAfterALongName) {
  const std::string name(26, 'A');
  dir.write(name, "some positions\r\n");
  EXPECT_FALSE(Run(MenuScript().Item(3, "\"" + name + "\"")));  // 26 characters end the field
  EXPECT_EQ(Text(7, 16), "Name of GPS file           : " + name);
  EXPECT_EQ(CellAt(22, 79).ch, 0xBA);
  EXPECT_EQ(CellAt(22, 80).ch, ' ');
}

TEST_F(GpsMergeTest, OneKeyQuestionsSetTheirItems) {
  const struct {
    int item;
    const char* keys;
    const char* row;
  } kCases[] = {
      {5, "t", "Format of GPS file         : Trimble 4000 format"},
      {5, "Enter", "Format of GPS file         : Trimble ProXL/XR (DOS)"},
      {5, "m a", "Format of GPS file         : Ashtech Reliance"},  // no M format
      {5, "S", "Format of GPS file         : Sokkia GIR1000"},
      {6, "n", "Time Column                : No"},
      {6, "x Enter", "Time Column                : Yes"},
      {7, "\"-20\" Enter", "Time Shift (seconds)       : -20"},
      {7, "\"0.5\" Enter", "Time Shift (seconds)       : .5"},
      {7, "\"abc\" Enter", "Time Shift (seconds)       : 0"},
      {8, "h", "Dipole Mode                : Horizontal Mode"},
      {8, "Enter", "Dipole Mode                : Vertical Mode"},
      {9, "2", "Instrument Orientation     : 2"},
      {9, "3 Enter", "Instrument Orientation     : 1"},
      {10, "i", "Components                 : Inphase"},
      {10, "c", "Components                 : Conductivity"},
      {10, "Enter", "Components                 : Both"},
      {4, "s", "Format of created file     : SURFER format"},
      {4, "Enter", "Format of created file     : Generic ASCII XYZ file"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.item) + " " + c.keys);
    EXPECT_FALSE(Run(MenuScript().Item(c.item, c.keys)));
    EXPECT_EQ(Text(4 + c.item, 16), c.row);
  }
}

TEST_F(GpsMergeTest, RefusedKeysBeepAndKeepTheQuestion) {
  // An arrow key is no answer either.
  EXPECT_FALSE(Run(MenuScript().Item(8, "x Down")));
  EXPECT_EQ(TonesOf(100), 2);
  EXPECT_EQ(Text(24, 3), "  <<< Answer prompt >>>");
  // Still asking: the arrow key did not move the highlight.
  EXPECT_TRUE(ScreenHas("Dipoles Mode  (V)ertical or (H)orizontal (default is V):"));
}

TEST_F(GpsMergeTest, FormatNoteIsShownOnceAVisit) {
  EXPECT_FALSE(Run(MenuScript().Item(5, "W")));
  EXPECT_TRUE(ScreenHas("Assumed format of Pathfinder Office (Windows) export ASCII file:"));
  EXPECT_TRUE(ScreenHas("{Feature Name}{Easting}{Northing}{GPS Time}"));
  EXPECT_FALSE(Run(MenuScript().Item(5, "W Space").Item(5, "N")));
  EXPECT_FALSE(ScreenHas("Positions are given as in GGA message"));
  EXPECT_EQ(Text(9, 16), "Format of GPS file         : NMEA Data Message (GGA Command)");
  // The block under the note is back.
  EXPECT_EQ(Text(17, 16), "End program");
  // A new visit shows the note again.
  EXPECT_FALSE(Run(MenuScript().Item(5, "N")));
  EXPECT_TRUE(ScreenHas("in format DDDMM.MMMMMMM, it is the user responsibility to properly"));
}

TEST_F(GpsMergeTest, OutputNameThatCannotBeMadeIsAskedAgain) {
  EXPECT_FALSE(Run(MenuScript().Item(1, "\"nodir\\\\x\" Enter")));
  EXPECT_TRUE(ScreenHas("Path not found"));
  EXPECT_FALSE(Run(MenuScript().Item(1, "\"nodir\\\\x\" Enter Space \"good\" Enter")));
  EXPECT_EQ(Text(5, 16), "Name of file to be created : GOOD.XYZ");
}

TEST_F(GpsMergeTest, OutputNameGetsTheFormatsExtension) {
  EXPECT_FALSE(Run(MenuScript().Item(1, "\"track\" Enter")));
  EXPECT_EQ(Text(5, 16), "Name of file to be created : TRACK.XYZ");
  EXPECT_FALSE(Run(MenuScript().Item(4, "S").Item(1, "\"track\" Enter")));
  EXPECT_EQ(Text(5, 16), "Name of file to be created : TRACK.DAT");
}

}  // namespace
}  // namespace vel::testing
