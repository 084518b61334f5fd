#include "plot/screen_plot.h"

#include <gtest/gtest.h>

#include <utility>

#include "tests/plot/screen_plot_fixture.h"

namespace vel::testing {
namespace {

// Two lines of one name (conductivity and inphase of a traverse) and a
// second traverse: three lines, two panels.
class ScreenPlotMenuTest : public ScreenPlotTest {
 protected:
  ScreenPlotMenuTest() {
    AddSimpleLine("A", 'Q');
    AddSimpleLine("A", 'I');
    AddSimpleLine("B", 'Q');
  }
};

TEST_F(ScreenPlotMenuTest, MenuShowsEveryTextAtItsPlace) {
  EXPECT_FALSE(Run(""));
  const std::pair<int, const char*> rows[] = {
      {1, " ╔════════════════════════════════════════════════════════════════════════════╗"},
      {2, " ║                     ***  VEL72KRT  Screen Plot Menu  ***                   ║"},
      {3, " ╟──────────── In program ─────────────┬─────────────── Range ────────────────╢"},
      {4, " ║                                     │   Length       : 0 , 200             ║"},
      {5, " ║   Number of lines       : 3         │   Conductivity : 10 , 30             ║"},
      {6, " ║   Number of data points : 9         │   Inphase      : 1 , 3               ║"},
      {7, " ║   Number of panels      : 2         │   Dipole modes : Vertical            ║"},
      {8, " ║                                     │   Orientations : 1                   ║"},
      {9, " ╠═════════════════════════════════════╧══════════════════════════════════════╣"},
      {10, " ║                                                                            ║"},
      {11, " ║  GO TO PLOT                                   Plotted mode  : Vertical     ║"},
      {12, " ║  Length range           : 0 , 200             Components    : Both         ║"},
      {13, " ║  Conductivity range     : 10 , 30             Orientations  : 1            ║"},
      {14, " ║  Inphase range          : 1 , 3               Grid lines    : None         ║"},
      {15, " ║  Length axis tics       : 10 , 100            Plot markers  : Yes          ║"},
      {16, " ║  Conductivity axis tics : 1 , 10              Plot gaps     : Auto         ║"},
      {17, " ║  Inphase axis tics      : .1 , 1              Display/Print/File           ║"},
      {18, " ║  RETURN TO MAIN MENU                          End program                  ║"},
      {19, " ║                                                                            ║"},
      {20, " ╠════════════════════════════════════════════════════════════════════════════╣"},
      {21, " ║                                                                            ║"},
      {23, " ╠════════════════════════════════════════════════════════════════════════════╣"},
      {24, " ║                       Use arrow keys to select mode and <ENTER> to execute ║"},
      {25, " ╚════════════════════════════════════════════════════════════════════════════╝"},
  };
  for (const auto& [row, text] : rows) EXPECT_EQ(Row(row), text) << "row " << row;
  // The divider's junctions in CP437.
  EXPECT_EQ(CellAt(3, 40).ch, 194);
  EXPECT_EQ(CellAt(6, 40).ch, 179);
  EXPECT_EQ(CellAt(9, 40).ch, 207);
  EXPECT_EQ(CellAt(2, 24).fg, 15);
  EXPECT_EQ(CellAt(5, 6).fg, 7);
  // Item 1 in inverse colours, just as wide as its label.
  EXPECT_TRUE(Highlighted(11, 5));
  EXPECT_TRUE(Highlighted(11, 14));
  EXPECT_FALSE(Highlighted(11, 15));
  EXPECT_FALSE(Highlighted(12, 5));
  EXPECT_EQ(CellAt(24, 3).bg, 2);
}

TEST_F(ScreenPlotTest, EmptyStoreShowsNotAvailable) {
  EXPECT_FALSE(Run(""));
  EXPECT_EQ(TextFrom(4, 44), "Length       : Not available");
  EXPECT_EQ(TextFrom(5, 44), "Conductivity : Not available");
  EXPECT_EQ(TextFrom(6, 44), "Inphase      : Not available");
  EXPECT_EQ(Text(12, 5, 48), Padded("Length range           : Not available", 44));
  EXPECT_EQ(Text(13, 5, 48), Padded("Conductivity range     : Not available", 44));
  EXPECT_EQ(Text(14, 5, 48), Padded("Inphase range          : Not available", 44));
  EXPECT_EQ(Text(5, 6, 39), "Number of lines       : 0         ");
  EXPECT_EQ(Text(7, 6, 39), "Number of panels      : 0         ");
}

TEST_F(ScreenPlotTest, HugeNumbersNeverOverwriteTheFrameOrTheOtherColumn) {
  AddLine("A", 'Q', 'V', '1', {{-12345678, 1, 0}, {12345678, 2, 0}});
  EXPECT_FALSE(Run(""));
  EXPECT_EQ(Text(12, 28, 49), ":-1.234568E+07 , 1.23 ");
  EXPECT_EQ(TextFrom(12, 50), "Components    : Conductivity");
  EXPECT_EQ(Text(4, 58, 78), "-1.234568E+07 , 1.234");
  EXPECT_EQ(CellAt(4, 79).ch, 186);
}

struct MoveCase {
  const char* keys;
  int row, col;  // where the highlight is now
  int lastCol;   // the end of the highlighted label
};

TEST_F(ScreenPlotMenuTest, ArrowKeysMoveTheHighlightOverLabelAndValue) {
  const MoveCase cases[] = {
      {"Down", 12, 5, 16},                   // "Length range", the value stays plain
      {"Right", 11, 50, 73},                 // "Plotted mode  : Vertical"
      {"Up", 18, 50, 60},                    // item 16
      {"Left Left", 18, 5, 23},              // item 16, then item 8
      {"Right Down Down Down", 14, 50, 69},  // "Grid lines    : None"
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_FALSE(Run(c.keys));
    EXPECT_TRUE(Highlighted(c.row, c.col));
    EXPECT_TRUE(Highlighted(c.row, c.lastCol));
    EXPECT_FALSE(Highlighted(c.row, c.lastCol + 1));
    EXPECT_FALSE(Highlighted(11, 5));
    EXPECT_FALSE(Highlighted(12, 28));
  }
}

TEST_F(ScreenPlotMenuTest, OtherKeysAreIgnored) {
  EXPECT_FALSE(Run("Esc \"x\" Space F1 Backspace"));
  EXPECT_TRUE(Highlighted(11, 5));
  EXPECT_EQ(Row(21),
            " ║                                                                            ║");
}

struct LeaveCase {
  int item;
  OpResult result;
};

TEST_F(ScreenPlotMenuTest, ReturnAndEndProgramLeaveInTextMode) {
  const LeaveCase cases[] = {{8, OpResult::kMainMenu}, {16, OpResult::kEndProgram}};
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.item);
    result = OpResult{};
    ASSERT_TRUE(Run(KeysTo(c.item) + "Enter"));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(host->screen().mode(), screen_mode::kText);
    EXPECT_EQ(host->screen().rows(), 25);
    EXPECT_EQ(host->screen().columns(), 80);
  }
}

TEST_F(ScreenPlotMenuTest, ListingWithoutItsServiceIsNotAvailableAndTheMenuComesBack) {
  EXPECT_FALSE(Run(KeysTo(15) + "Enter"));
  EXPECT_NE(host->screen().snapshotText().find("This function is not available yet"),
            std::string::npos);
  EXPECT_FALSE(Run(KeysTo(15) + "Enter Space"));
  EXPECT_EQ(host->screen().snapshotText().find("not available yet"), std::string::npos);
  EXPECT_EQ(TextFrom(16, 5), "Conductivity axis tics : 1 , 10              Plot gaps     : Auto");
  EXPECT_TRUE(Highlighted(11, 5));
  EXPECT_FALSE(Highlighted(17, 50));
}

TEST_F(ScreenPlotMenuTest, ListingRunsInModeZeroThenTheWholeMenuIsDrawn) {
  std::vector<int> modes;
  program->services.dataListing = [&modes](Vel72k& p, int mode) {
    modes.push_back(mode);
    p.platform.screen.clear();
    p.kit.PrintAt(1, 1, "LISTING");
  };
  EXPECT_FALSE(Run(KeysTo(15) + "Enter"));
  EXPECT_EQ(modes, std::vector<int>{0});
  EXPECT_EQ(Row(1),
            " ╔════════════════════════════════════════════════════════════════════════════╗");
  EXPECT_EQ(TextFrom(2, 24), "***  VEL72KRT  Screen Plot Menu  ***");
  EXPECT_TRUE(Highlighted(11, 5));
}

TEST_F(ScreenPlotMenuTest, SettingsChangedOnTheMenuLastUntilItIsLeft) {
  ASSERT_TRUE(Run(KeysTo(12) + "Enter H Left Down Down Down Down Enter"));  // 12, 4, 8
  EXPECT_EQ(program->plot.gridLines, 'H');
  EXPECT_EQ(result, OpResult::kMainMenu);
  // The next entry starts from the defaults again.
  ASSERT_FALSE(Run(""));
  EXPECT_EQ(program->plot.gridLines, 'N');
  EXPECT_EQ(TextFrom(14, 50), "Grid lines    : None");
}

TEST_F(ScreenPlotTest, GoToPlotWithoutPanelsKeepsTheMenu) {
  EXPECT_FALSE(Run("Enter"));
  EXPECT_NE(host->screen().snapshotText().find("No data to plot, number of panels is 0"),
            std::string::npos);
  EXPECT_FALSE(Run("Enter Space"));
  EXPECT_EQ(host->screen().mode(), screen_mode::kText);
  EXPECT_TRUE(Highlighted(11, 5));
  EXPECT_EQ(TextFrom(16, 5), "Conductivity axis tics : .1 , 1              Plot gaps     : Auto");
  ASSERT_TRUE(Run("Enter Space Up Enter"));
  EXPECT_EQ(result, OpResult::kEndProgram);
}

TEST_F(ScreenPlotTest, ZeroWidthRangeIsWidenedWithOneWarning) {
  AddLine("A", 'Q', 'V', '1', {{0, 30, 0}, {10, 30, 0}});
  EXPECT_FALSE(Run("Enter"));  // waits on the warning
  const std::string screen = host->screen().snapshotText();
  const std::string warning = "!!! Range of Conductivity is 0, program sets range Min, Min+1";
  ASSERT_NE(screen.find(warning), std::string::npos);
  EXPECT_EQ(screen.find(warning, screen.find(warning) + 1), std::string::npos);
  EXPECT_EQ(screen.find("Range of Length"), std::string::npos);
  EXPECT_FLOAT_EQ(program->plot.condMin, 30);
  EXPECT_FLOAT_EQ(program->plot.condMax, 31);
}

TEST_F(ScreenPlotMenuTest, LeavingThePlotRedrawsTheMenuOnItemOne) {
  EXPECT_FALSE(Run(KeysTo(3) + "Enter \"5,20\" Enter Up Up Enter Esc"));
  EXPECT_EQ(host->screen().mode(), screen_mode::kText);
  EXPECT_TRUE(Highlighted(11, 5));
  EXPECT_FALSE(Highlighted(13, 5));
  EXPECT_EQ(Text(13, 28, 36), ": 5 , 20 ");
}

TEST_F(ScreenPlotMenuTest, HardcopyThatEndsTheScreenPlotHandsOnItsResult) {
  program->services.hpglPlot = [](Vel72k&, int, int& hardcopyResult) { hardcopyResult = 2; };
  ASSERT_TRUE(Run("Enter F8 L"));
  EXPECT_EQ(result, OpResult::kEndProgram);
  EXPECT_EQ(host->screen().mode(), screen_mode::kText);
  EXPECT_EQ(host->screen().rows(), 25);
}

}  // namespace
}  // namespace vel::testing
