// Panels stack from y = 8 by the pitch of the mode's plot height; a panel
// takes its slot even when none of its lines is drawn.

#include <string>

#include "tests/plot/plot_fixture.h"

namespace vel::testing {
namespace {

struct ModeLayout {
  int mode;
  int textRows;
  int plotHeight;
};

class PanelLayoutTest : public PlotTest, public ::testing::WithParamInterface<ModeLayout> {
 protected:
  void SetUp() override { Start(GetParam().mode); }

  // The frame's left edge reaches the top row of the panel, the row above it
  // stays dark, and the bottom edge runs along `bottom`.
  void ExpectPanel(int top, int bottom) {
    EXPECT_TRUE(Lit(34, top)) << "top " << top;
    EXPECT_FALSE(Lit(34, top - 1)) << "above top " << top;
    EXPECT_TRUE(Lit(300, bottom)) << "bottom " << bottom;
    EXPECT_FALSE(Lit(300, bottom + 1)) << "below bottom " << bottom;
    EXPECT_TRUE(Lit(606, top)) << "right edge " << top;
    EXPECT_FALSE(Lit(300, top)) << "open top edge " << top;
  }
};

TEST_P(PanelLayoutTest, OnePanelFillsThePlotHeight) {
  AddLine("L1", Flat(0, 100, 5, 5));
  const PlotScreen plot = Draw();
  EXPECT_EQ(plot.pitch, GetParam().plotHeight);
  EXPECT_EQ(host->screen().rows(), GetParam().textRows);
  ExpectPanel(8, 8 + GetParam().plotHeight - 2);
}

TEST_P(PanelLayoutTest, FourPanelsStackByThePitch) {
  for (const char* name : {"A", "B", "C", "D"}) AddLine(name, Flat(0, 100, 5, 5));
  const PlotScreen plot = Draw();
  const int pitch = GetParam().plotHeight / 4;
  EXPECT_EQ(plot.pitch, pitch);
  for (int slot = 0; slot < 4; ++slot) ExpectPanel(8 + slot * pitch, 8 + slot * pitch + pitch - 2);
}

TEST_P(PanelLayoutTest, PanelOfAnUnplottedOrientationKeepsItsSlotWithoutCurve) {
  AddLine("A", Flat(0, 100, 5, 5));
  AddLine("B", Flat(0, 100, 5, 5), 'V', '2');
  AddLine("C", Flat(0, 100, 5, 5));
  s().plotOrientations = Orientations::kFirst;
  const PlotScreen plot = Draw();
  const int pitch = GetParam().plotHeight / 3;
  ASSERT_EQ(plot.pitch, pitch);
  for (int slot = 0; slot < 3; ++slot) ExpectPanel(8 + slot * pitch, 8 + slot * pitch + pitch - 2);
  // The value 5 lies half-way up each panel.
  const auto curveRow = [&](int slot) {
    const int bottom = 8 + slot * pitch + pitch - 2;
    return RowOf(bottom, 5, 0, plot.condScale);
  };
  EXPECT_TRUE(Lit(300, curveRow(0)));
  EXPECT_FALSE(Lit(300, curveRow(1)));
  EXPECT_TRUE(Lit(300, curveRow(2)));
}

INSTANTIATE_TEST_SUITE_P(Modes, PanelLayoutTest,
                         ::testing::Values(ModeLayout{screen_mode::kVga, 60, 464},
                                           ModeLayout{screen_mode::kEga, 43, 328},
                                           ModeLayout{screen_mode::kCga, 25, 184}),
                         [](const auto& info) { return std::to_string(info.param.mode); });

TEST_F(PlotTest, VgaPanelsHaveTheirNamedTops) {
  for (const char* name : {"A", "B", "C", "D"}) AddLine(name, Flat(0, 100, 5, 5));
  Draw();
  for (const int top : {8, 124, 240, 356}) {
    EXPECT_TRUE(Lit(34, top));
    EXPECT_FALSE(Lit(34, top - 1));
  }
  EXPECT_TRUE(Lit(300, 470));
}

TEST_F(PlotTest, PanelWithoutMembersTakesNoSlot) {
  AddLine("A", Flat(0, 100, 5, 5));
  AddLine("B", Flat(0, 100, 5, 5));
  AssignPanels(*program);
  program->panels.panelLines[1][1] = 0;  // as Select leaves an unselected panel
  program->panels.panelCount = 1;
  const auto plot = DrawPlotScreen(*program);
  ASSERT_TRUE(plot.has_value());
  EXPECT_TRUE(Lit(34, 8));
  EXPECT_TRUE(Lit(300, 470));  // the one shown panel fills the height
}

TEST_F(PlotTest, GridLinesCloseTheFrameAndCrossThePanel) {
  AddLine("A", Flat(0, 100, 5, 3));
  s().gridLines = 'B';
  Draw();
  EXPECT_TRUE(Lit(300, 8));         // top edge
  EXPECT_TRUE(Lit(34 + 286, 200));  // vertical grid line at station 50
  const int row = RowOf(470, 5, 0, 46.2f);
  EXPECT_TRUE(Lit(100, row));  // horizontal grid line at the value 5
}

TEST_F(PlotTest, UnknownGraphicsModeShowsTheMessageAndBacksOut) {
  program->settings.display.screenMode = 0;
  AssignPanels(*program);
  EXPECT_THROW(DrawPlotScreen(*program), ScriptExhausted);  // the box waits for a key
  EXPECT_EQ(host->screen().mode(), screen_mode::kText);
  EXPECT_NE(host->screen().snapshotText().find("NO GRAPHIC MODE"), std::string::npos);
  host->keys("Enter");
  EXPECT_FALSE(DrawPlotScreen(*program).has_value());
}

TEST_F(PlotTest, ModeTheAdapterLacksShowsTheMessage) {
  Start(screen_mode::kVga, screen_mode::kCga);
  AddLine("A", Flat(0, 100, 5, 5));
  AssignPanels(*program);
  EXPECT_THROW(DrawPlotScreen(*program), ScriptExhausted);
  EXPECT_NE(host->screen().snapshotText().find("NO GRAPHIC MODE"), std::string::npos);
}

}  // namespace
}  // namespace vel::testing
