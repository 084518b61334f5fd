#include <gtest/gtest.h>

#include <unistd.h>

#include "shell/program_end.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/param_cases.h"

namespace vel::testing {
namespace {

using MainMenuTest = ProgramTest;

TEST_F(MainMenuTest, StartScreenShowsTheFrameLabelsCountersAndSetup) {
  EXPECT_FALSE(Run(""));
  EXPECT_EQ(Row(1),
            " ╔════════════════════════════════════════════════════════════════════════════╗");
  EXPECT_EQ(Row(2),
            " ║                      ┌─────────────────────────────┐           Version 1.10║");
  EXPECT_EQ(Row(3),
            " ║                      │       V E L 7 2 K R T       │                       ║");
  EXPECT_EQ(Row(7),
            " ║      Program Setup                        Currently in program             ║");
  EXPECT_EQ(Row(8),
            " ║      ─────────────                        ────────────────────             ║");
  EXPECT_EQ(Row(9),
            " ║     Mercury Switch :  Auto               Number of profiles    : 0         ║");
  EXPECT_EQ(Row(10),
            " ║     Video Mode     :  VGA  640 x 480     Number of data points : 0         ║");
  EXPECT_EQ(Row(11),
            " ║     Colour Display :  Colour             Number of comments    : 0         ║");
  EXPECT_EQ(Row(12),
            " ╠════════════════════════════════════════════════════════════════════════════╣");
  EXPECT_EQ(Row(14),
            " ║     Enter Data Files                        Copy Files from Polycorder     ║");
  EXPECT_EQ(Row(17),
            " ║     Convert DL Files to VEL72K Format       Real Time Logging              ║");
  EXPECT_EQ(Row(21),
            " ║     End Program                             Clean Program Memory           ║");
  EXPECT_EQ(Row(23),
            " ╠════════════════════════════════════════════════════════════════════════════╣");
  EXPECT_EQ(Row(24),
            " ║                       Use arrow keys to select mode and <ENTER> to execute ║");
  EXPECT_EQ(Row(25),
            " ╚════════════════════════════════════════════════════════════════════════════╝");
  // "Version 1.10" starts at column 67.
  EXPECT_EQ(CellAt(2, 67).ch, 'V');
  // Item 1 is highlighted (0 on 7), item 2 is not.
  EXPECT_EQ(CellAt(14, 8).fg, 0);
  EXPECT_EQ(CellAt(14, 8).bg, 7);
  EXPECT_EQ(CellAt(15, 8).fg, 7);
  EXPECT_EQ(CellAt(15, 8).bg, 0);
  // The answer line is a green bar.
  EXPECT_EQ(CellAt(24, 3).bg, 2);
}

struct HighlightCase {
  const char* keys;
  int row;
  int col;
};

TEST_F(MainMenuTest, ArrowKeysMoveTheHighlightAcrossBothColumns) {
  const HighlightCase cases[] = {
      {"Up", 21, 48},                                       // item 1 -> 16
      {"Down Down Down Down Down Down Down Down", 14, 48},  // item 8 -> 9
      {"Right", 14, 48},                                    // item 1 -> 9
      {"Left", 21, 48},                                     // item 1 -> 16
      {"Down Down", 16, 8},                                 // item 3
  };
  for (const HighlightCase& c : cases) {
    SCOPED_TRACE(c.keys);
    host.reset();
    Start();
    EXPECT_FALSE(Run(c.keys));
    EXPECT_EQ(CellAt(c.row, c.col).bg, 7);
    EXPECT_EQ(CellAt(c.row, c.col).fg, 0);
    if (c.row != 14 || c.col != 8) {
      EXPECT_EQ(CellAt(14, 8).bg, 0);
    }
  }
}

TEST_F(MainMenuTest, OtherKeysAreIgnored) {
  EXPECT_FALSE(Run("Esc \"x\" Space F1 Backspace"));
  EXPECT_EQ(CellAt(14, 8).bg, 7);
  EXPECT_EQ(Row(14),
            " ║     Enter Data Files                        Copy Files from Polycorder     ║");
}

TEST_F(MainMenuTest, EndProgramWritesTheSettingsAndRemovesTheScratchFile) {
  Start();
  ASSERT_TRUE(Run("Up Up Up Up Up Up Up Up Up Enter"));  // 1 -> 16 -> ... -> 8
  EXPECT_EQ(end, RunEnd::kEndProgram);
  EXPECT_EQ(dir.read("VEL72KRT.INI"),
            " 4 \r\n 3 \r\n 1 \r\n 2 \r\n 7 \r\n 6 \r\n 2 \r\n 5 \r\n 2 \r\n7\r\n");
  EXPECT_FALSE(dir.exists("VEL72KRT.TMP"));
  EXPECT_TRUE(error.empty()) << error;
}

TEST_F(MainMenuTest, SettingsReadAtStartUpAreWrittenBackAtTheEnd) {
  dir.write("VEL72K.INI", " 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\n 8 \r\n 0 \r\nX1\r\n");
  Start();
  ASSERT_TRUE(Run("Down Down Down Down Down Down Down Enter"));
  EXPECT_EQ(dir.read("VEL72KRT.INI"),
            " 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\n 8 \r\n 0 \r\nX1\r\n");
}

TEST_F(MainMenuTest, ScratchFileExistsEmptyWhileTheProgramRuns) {
  dir.write("VEL72KRT.TMP", std::string(36, 'x'));
  EXPECT_FALSE(Run(""));
  EXPECT_TRUE(dir.exists("VEL72KRT.TMP"));
  EXPECT_EQ(dir.read("VEL72KRT.TMP"), "");
}

struct AdapterCase {
  const char* label;
  int highestMode;
  const char* name;
  friend void PrintTo(const AdapterCase& c, std::ostream* os) { *os << c.label; }
};

class MainMenuAdapterTest : public ProgramTest,
                            public ::testing::WithParamInterface<AdapterCase> {};

TEST_P(MainMenuAdapterTest, VideoModeShowsTheBestAdapter) {
  const AdapterCase& c = GetParam();
  Start(c.highestMode);
  EXPECT_FALSE(Run(""));
  EXPECT_NE(Row(10).find(std::string("Video Mode     :  ") + c.name), std::string::npos) << Row(10);
  EXPECT_EQ(program->settings.detectedMode, c.highestMode);
}

INSTANTIATE_TEST_SUITE_P(Adapters, MainMenuAdapterTest,
                         ::testing::Values(AdapterCase{"VGA", 12, "VGA  640 x 480"},
                                           AdapterCase{"EGA", 9, "EGA  640 x 350"},
                                           AdapterCase{"CGA", 2, "CGA  640 x 200"}),
                         ByLabel());

TEST_F(MainMenuTest, NoAdapterShowsTheMessageAndEndsWithoutSettings) {
  Start(0);
  ASSERT_TRUE(Run(""));
  EXPECT_EQ(end, RunEnd::kNoAdapter);
  EXPECT_NE(Row(12).find("The required graphic adapter is not detected"), std::string::npos);
  EXPECT_NE(Row(14).find("This program requires CGA, EGA or VGA graphic capabilities"),
            std::string::npos);
  EXPECT_NE(Row(18).find("by running POLY72K program directly."), std::string::npos);
  EXPECT_FALSE(dir.exists("VEL72KRT.INI"));
}

TEST_F(MainMenuTest, ContourItemWithAnEmptyStoreShowsNoData) {
  EXPECT_FALSE(Run("Down Down Enter"));
  EXPECT_NE(Row(18).find("! NO DATA !"), std::string::npos);
  EXPECT_NE(Row(19).find("Data should be entered at proper option of Main Menu"),
            std::string::npos);
  const auto& tones = host->speaker().tones();
  ASSERT_GE(tones.size(), 3u);
  EXPECT_EQ(tones[0].hz, 500);
  EXPECT_EQ(tones[1].hz, 120);
  EXPECT_EQ(tones[2].hz, 100);
}

TEST_F(MainMenuTest, ContourItemWithDataRunsItsFunction) {
  MenuActions actions;
  int calls = 0;
  actions[MainMenuItem::kContourFile] = [&](Vel72k&, OpResult& result) {
    ++calls;
    result = OpResult::kEndProgram;
  };
  Start();
  actions[MainMenuItem::kEnterDataFiles] = [](Vel72k& p, OpResult&) { p.store.profileCount = 1; };
  ASSERT_TRUE(Run("Enter Down Down Enter", actions));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(dir.exists("VEL72KRT.INI"));  // result 2 ends the program
}

TEST_F(MainMenuTest, ItemsWithoutAFunctionSayItIsNotAvailable) {
  EXPECT_FALSE(Run("Down Enter"));
  bool found = false;
  for (int row = 1; row <= 25; ++row)
    found = found || Row(row).find("This function is not available yet") != std::string::npos;
  EXPECT_TRUE(found);
}

TEST_F(MainMenuTest, GpsResultOtherThanOneEndsTheProgram) {
  MenuActions actions;
  actions[MainMenuItem::kGpsPositioning] = [](Vel72k&, OpResult& result) { result = OpResult{0}; };
  ASSERT_TRUE(Run("Right Down Down Down Down Enter", actions));
  EXPECT_TRUE(dir.exists("VEL72KRT.INI"));
}

TEST_F(MainMenuTest, ReturningRedrawsTheStartScreenWithItemOne) {
  MenuActions actions;
  actions[MainMenuItem::kDisplayData] = [](Vel72k& p, OpResult&) { p.platform.screen.clear(); };
  EXPECT_FALSE(Run("Down Down Down Down Enter", actions));
  EXPECT_EQ(CellAt(14, 8).bg, 7);
  EXPECT_EQ(CellAt(18, 8).bg, 0);
  EXPECT_EQ(Row(14),
            " ║     Enter Data Files                        Copy Files from Polycorder     ║");
}

TEST_F(MainMenuTest, CleanProgramMemoryEmptiesTheStoreButKeepsDataEntered) {
  MenuActions actions;
  actions[MainMenuItem::kEnterDataFiles] = [](Vel72k& p, OpResult&) {
    p.store.dataEntered = 1;
    p.store.profileCount = 2;
    p.store.pointCount = 50;
    p.store.commentCount = 3;
    p.store.lines[1].lineName = "L1";
  };
  EXPECT_FALSE(Run("Enter Up Enter", actions));
  EXPECT_EQ(program->store.profileCount, 0);
  EXPECT_EQ(program->store.pointCount, 0);
  EXPECT_EQ(program->store.commentCount, 0);
  EXPECT_EQ(program->store.dataEntered, 1);
  EXPECT_EQ(program->store.lines[1].lineName, "");
  EXPECT_EQ(Row(10),
            " ║     Video Mode     :  VGA  640 x 480     Number of data points : 0         ║");
}

TEST_F(MainMenuTest, CountersShowPointsWithoutComments) {
  MenuActions actions;
  actions[MainMenuItem::kEnterDataFiles] = [](Vel72k& p, OpResult&) {
    p.store.profileCount = 3;
    p.store.pointCount = 120;
    p.store.commentCount = 7;
  };
  EXPECT_FALSE(Run("Enter", actions));
  EXPECT_EQ(Row(9),
            " ║     Mercury Switch :  Auto               Number of profiles    : 3         ║");
  EXPECT_EQ(Row(10),
            " ║     Video Mode     :  VGA  640 x 480     Number of data points : 113       ║");
  EXPECT_EQ(Row(11),
            " ║     Colour Display :  Colour             Number of comments    : 7         ║");
}

TEST_F(MainMenuTest, RealTimeLoggingWithoutTheLoggerNamesTheFileLookedFor) {
  EXPECT_FALSE(Run("Right Down Down Down Enter"));
  std::string screen = host->screen().snapshotText();
  EXPECT_NE(screen.find("does not exist in current directory or disk drive"), std::string::npos);
  EXPECT_NE(screen.find("copy the file to directory or change disk in floppy drive"),
            std::string::npos);
  EXPECT_NE(screen.find("rec72krt"), std::string::npos);
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

// Item 1 stands for any screen that reads the store: its first run stores a
// point in the scratch file, which something outside the program then cuts
// short; every run reads the point.
TEST_F(MainMenuTest, ACutScratchFileIsReportedOnceOnTheStartScreen) {
  int runs = 0;
  MenuActions actions;
  actions[MainMenuItem::kEnterDataFiles] = [&runs](Vel72k& p, OpResult&) {
    if (++runs == 1) {
      ASSERT_TRUE(p.store.StorePoint(6001, {1, 2, 3, 4, 0}).ok());
      ASSERT_EQ(truncate(p.store.scratchPath().c_str(), 0), 0);
    }
    DataPoint point;
    EXPECT_FALSE(p.store.FetchPoint(6001, point).ok());
  };
  const std::string kFirst = "Points past 6000 were lost: VEL72KRT.TMP was cut short";
  const std::string kSecond = "Clean Program Memory and enter the data files again";
  const auto shows = [this](const std::string& text) {
    return host->screen().snapshotText().find(text) != std::string::npos;
  };
  EXPECT_FALSE(Run("Enter", actions));
  EXPECT_TRUE(shows(kFirst));
  EXPECT_TRUE(shows(kSecond));
  EXPECT_EQ(CellAt(15, 10).bg, 4) << "the red message window";

  // The window goes with a key, the start screen is whole again, and the
  // next return to it says nothing more.
  Start();
  runs = 0;
  EXPECT_FALSE(Run("Enter x Enter", actions));
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(shows(kFirst));
  EXPECT_EQ(Row(15),
            " ║     P l o t   D a t a                       Load Polycorder from PC        ║");
}

}  // namespace
}  // namespace vel::testing
