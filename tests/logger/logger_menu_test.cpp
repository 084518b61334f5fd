#include "logger/logger_menu.h"

#include <gtest/gtest.h>

#include "tests/logger/logger_fixture.h"
#include "tests/support/param_cases.h"

namespace vel::testing {
namespace {

class LoggerMenuTest : public LoggerTest {};

constexpr const char* kColours = "Down Down Enter";
constexpr const char* kVideo = "Down Down Down Enter";
constexpr const char* kReturn = "Down Down Down Down Enter";

TEST_F(LoggerMenuTest, MenuScreenTexts) {
  EXPECT_FALSE(RunProgram(""));
  EXPECT_NE(Row(3).find("***   VEL72KRT   Real Time Logging   ***"), std::string::npos);
  EXPECT_NE(Row(8).find("Program Setup"), std::string::npos);
  EXPECT_NE(Row(9).find(std::string("─────────────")), std::string::npos);
  EXPECT_EQ(Cells(10, 30, 32), "Video Mode     :  VGA  640 x 480");
  EXPECT_NE(Row(11).find("Colour Display :  Colour"), std::string::npos);
  const char* labels[] = {"Logging Data", "Logging Simulation",  "Select Colours",
                          "Video Setup",  "RETURN TO MAIN MENU", "End Program"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(host->screen().cellAt(15 + i, 33).ch, labels[i][0]) << labels[i];
    EXPECT_NE(Row(15 + i).find(labels[i]), std::string::npos);
  }
  EXPECT_NE(Row(24).find("Use arrow keys to select mode and <ENTER> to execute"),
            std::string::npos);
  EXPECT_EQ(host->screen().cellAt(15, 33).bg, 7);  // item 1 highlighted
  EXPECT_EQ(host->screen().cellAt(16, 33).bg, 0);
}

TEST_F(LoggerMenuTest, HighlightMovesAndWrapsBothWays) {
  struct Case {
    const char* keys;
    int row;
  };
  const Case cases[] = {{"Down", 16},
                        {"Up", 20},
                        {"Up Up", 19},
                        {"Down Down Down Down Down Down", 15},
                        {"\"x\" Right Down", 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    host.reset();
    Start();
    EXPECT_FALSE(RunProgram(c.keys));
    for (int row = 15; row <= 20; ++row)
      EXPECT_EQ(host->screen().cellAt(row, 34).bg, row == c.row ? 7 : 0) << row;
  }
}

TEST_F(LoggerMenuTest, EndProgramWritesTheSettingsAndEnds) {
  dir.write("VEL72KRT.INI",
            " 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\n 1 \r\n 2 \r\n 3 \r\n"
            " 4 \r\n 5 \r\n 9 \r\n");
  EXPECT_TRUE(RunProgram("Up Enter"));
  EXPECT_EQ(error, "");
  EXPECT_EQ(dir.read("VEL72KRT.INI"),
            " 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\n 1 \r\n"
            " 2 \r\n 3 \r\n 4 \r\n 5 \r\n 9 \r\n");
  EXPECT_EQ(host->screen().mode(), 0);
  EXPECT_EQ(Row(3).find("VEL72KRT"), std::string::npos);  // cleared
}

TEST_F(LoggerMenuTest, ReturnToMainMenuWithoutTheMainProgramNamesWhereItLooked) {
  EXPECT_FALSE(RunProgram(kReturn));
  // The settings are written before the main program is looked for.
  EXPECT_TRUE(dir.exists("VEL72KRT.INI"));
  std::string path = host->platform().programs.siblingPath("VEL72KRT.EXE");
  std::string shown = Screen();
  EXPECT_NE(shown.find("does not exist in current directory or disk drive"), std::string::npos);
  EXPECT_NE(shown.find("copy the file to directory or change disk in floppy drive"),
            std::string::npos);
  // The path looked for, cut from the left when it is too long for the window.
  std::string tail = path.substr(path.size() > 8 ? path.size() - 8 : 0);
  EXPECT_NE(shown.find("Program "), std::string::npos);
  EXPECT_NE(shown.find(tail + " does not exist"), std::string::npos) << shown;
  EXPECT_NE(shown.find("vel72krt does not exist"), std::string::npos) << shown;
}

TEST_F(LoggerMenuTest, AfterTheMissingProgramMessageTheMenuGoesOn) {
  EXPECT_FALSE(RunProgram(std::string(kReturn) + " Enter"));
  EXPECT_NE(Row(15).find("Logging Data"), std::string::npos);
  host.reset();
  Start();
  EXPECT_TRUE(RunProgram(std::string(kReturn) + " Enter Up Enter"));
}

struct AdapterCase {
  const char* label;
  int adapter;
  const char* name;
  const char* colour;
  int rows, height, planes;
  friend void PrintTo(const AdapterCase& c, std::ostream* os) { *os << c.label; }
};

class LoggerAdapterTest : public LoggerTest, public ::testing::WithParamInterface<AdapterCase> {};

TEST_P(LoggerAdapterTest, AdapterTestPicksTheBestModeTheDisplayTakes) {
  const AdapterCase& c = GetParam();
  Start(c.adapter);
  EXPECT_FALSE(RunProgram(""));
  const LoggerSettings& s = program->settings;
  EXPECT_EQ(s.display.screenMode, c.adapter);
  EXPECT_EQ(s.highestMode, c.adapter);
  EXPECT_EQ(s.textRows, c.rows);
  EXPECT_EQ(s.graphHeight, c.height);
  EXPECT_EQ(s.planeCount, c.planes);
  EXPECT_EQ(Cells(10, 48, std::string(c.name).size()), c.name);
  EXPECT_EQ(Cells(11, 48, 6), c.colour);
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, LoggerAdapterTest,
    ::testing::Values(AdapterCase{"VGA", 12, "VGA  640 x 480", "Colour", 60, 464, 4},
                      AdapterCase{"EGA", 9, "EGA  640 x 350", "Colour", 43, 328, 4},
                      AdapterCase{"CGA", 2, "CGA  640 x 200", "Colour", 25, 184, 1},
                      AdapterCase{"NoGraphics", 0, "NO GRAPHIC MODE", "Mono  ", 25, 184, 1}),
    ByLabel());

TEST_F(LoggerMenuTest, VgaChoiceOnAnEgaAdapterFallsBackWithTheMessage) {
  Start(9);
  EXPECT_FALSE(RunProgram(std::string(kVideo) + " Enter"));
  EXPECT_NE(Screen().find("The highest possible resolution of the graphic adapter"),
            std::string::npos);
  EXPECT_NE(Screen().find("EGA   640 X 350"), std::string::npos);
  EXPECT_EQ(host->screen().visiblePage(), 2);
  host.reset();
  Start(9);
  EXPECT_FALSE(RunProgram(std::string(kVideo) + " Enter Enter"));
  EXPECT_EQ(program->settings.display.screenMode, 9);
  EXPECT_EQ(program->settings.textRows, 43);
  EXPECT_EQ(host->screen().visiblePage(), 0);
  EXPECT_NE(Row(10).find("Video Mode     :  EGA   640 X 350"), std::string::npos);
}

TEST_F(LoggerMenuTest, VideoChoices) {
  struct Case {
    const char* keys;
    int mode, colour;
    const char* name;
  };
  const Case cases[] = {
      {"Enter", 12, 1, "VGA   640 X 480"},
      {"Down Enter", 12, 0, "VGA   640 X 480"},
      {"Down Down Down Down Down Enter", 2, 0, "CGA   640 X 200"},
      {"Up Enter", 0, 0, "No Graphic Mode"},
      {"Esc \"x\" Down Down Enter", 9, 1, "EGA   640 X 350"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    host.reset();
    Start();
    EXPECT_FALSE(RunProgram(std::string(kVideo) + " " + c.keys));
    EXPECT_EQ(program->settings.display.screenMode, c.mode);
    EXPECT_EQ(program->settings.display.colourDisplay, c.colour);
    EXPECT_EQ(program->settings.modeName, c.name);
    EXPECT_NE(Row(10).find(std::string("Video Mode     :  ") + c.name), std::string::npos);
  }
}

TEST_F(LoggerMenuTest, VideoScreenIsDrawnOnTheSecondPage) {
  EXPECT_FALSE(RunProgram(kVideo));
  EXPECT_EQ(host->screen().visiblePage(), 1);
  EXPECT_NE(Row(12).find("S e l e c t   V i d e o   M o d e"), std::string::npos);
  EXPECT_NE(Row(20).find("No Graphic Mode"), std::string::npos);
  // The menu shows through around the window.
  EXPECT_NE(Row(3).find("Real Time Logging"), std::string::npos);
}

TEST_F(LoggerMenuTest, ColourScreenTextsAndSamples) {
  EXPECT_FALSE(RunProgram(kColours));
  EXPECT_EQ(host->screen().visiblePage(), 1);
  EXPECT_NE(Row(7).find(" S e l e c t   P r o f i l e   C o l o u r s "), std::string::npos);
  EXPECT_NE(Row(8).find("Component    Dir.       Colour"), std::string::npos);
  EXPECT_NE(Row(9).find(" Conductivity   V  1"), std::string::npos);
  EXPECT_NE(Row(16).find(" Inphase        H  2"), std::string::npos);
  EXPECT_NE(Row(18).find("<Up/Dn> select,  <SPACE> change colours"), std::string::npos);
  const int defaults[] = {4, 3, 2, 1, 6, 7, 5, 6};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(host->screen().cellAt(9 + i, 43).ch, 196);
    EXPECT_EQ(host->screen().cellAt(9 + i, 43).fg, defaults[i]) << i;
  }
}

TEST_F(LoggerMenuTest, ColourKeysChangeTheTableAndEscClearsTheirPage) {
  // Entry 6 holds 7: SPACE wraps it to 1.
  EXPECT_FALSE(RunProgram(std::string(kColours) + " Down Down Down Down Down Space"));
  EXPECT_EQ(program->settings.colourTable[6], 1);
  EXPECT_EQ(host->screen().cellAt(14, 43).fg, 1);
  host.reset();
  Start();
  EXPECT_FALSE(RunProgram(std::string(kColours) + " Space Space F1"));
  const std::array<int16_t, 13> f1{0, 4, 1, 2, 3, 7, 6, 2, 5, 4, 1, 2, 3};
  EXPECT_EQ(program->settings.colourTable, f1);
  EXPECT_EQ(host->screen().cellAt(10, 43).fg, 1);
  host.reset();
  Start();
  EXPECT_FALSE(RunProgram(std::string(kColours) + " Space Esc"));
  EXPECT_EQ(program->settings.colourTable[1], 5);
  EXPECT_EQ(host->screen().visiblePage(), 0);
  EXPECT_EQ(host->screen().activePage(), 0);
  // Page 1 is left blank for the next setup screen.
  host->screen().setPages(1, 1);
  EXPECT_EQ(Screen().find("S e l e c t"), std::string::npos);
}

TEST_F(LoggerMenuTest, ColoursRefusedInCgaMode) {
  Start(2);
  EXPECT_FALSE(RunProgram(kColours));
  EXPECT_NE(Screen().find("Colours not allowed in CGA mode"), std::string::npos);
  host.reset();
  Start(2);
  EXPECT_FALSE(RunProgram(std::string(kColours) + " Space"));  // the key only closes the message
  EXPECT_EQ(program->settings.colourTable[1], 4);
  EXPECT_EQ(host->screen().visiblePage(), 0);
}

TEST_F(LoggerMenuTest, LoggingWithoutGraphicsIsRefused) {
  Start(0);
  EXPECT_FALSE(RunProgram("Enter"));
  EXPECT_NE(Screen().find("NO GRAPHIC MODE"), std::string::npos);
  EXPECT_NE(Screen().find("any key to continue..."), std::string::npos);
  host.reset();
  Start(0);
  EXPECT_FALSE(RunProgram("Enter Enter"));
  EXPECT_NE(Row(15).find("Logging Data"), std::string::npos);
}

}  // namespace
}  // namespace vel::testing
