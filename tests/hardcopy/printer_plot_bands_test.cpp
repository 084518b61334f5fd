// What a band holds: comment marks, the panel box with its bottom edge,
// grid lines, the side edges below the panel, tics and labels per edge.

#include "hardcopy/printer_plot_bands.h"

#include <gtest/gtest.h>

#include "hardcopy/dot_matrix_band.h"

namespace vel {
namespace {

// A panel one inch high from column 61 to 181: conductivity 0..10 at 7.2
// rows per mS/m (bottom row 73), the axis at 5 (row 37); inphase -4..4 at
// 9 rows per ppt.
class BandContents : public ::testing::Test {
 protected:
  BandContents() {
    plot.lengthMin = 0, plot.lengthMax = 100, plot.lengthTicSmall = 10, plot.lengthTicLarge = 50;
    plot.condMin = 0, plot.condMax = 10, plot.condTicSmall = 1, plot.condTicLarge = 5;
    plot.inphaseMin = -4, plot.inphaseMax = 4, plot.inphaseTicSmall = 1, plot.inphaseTicLarge = 2;
    plot.plotComponents = Components::kConductivity;
    s.paperWidth = 8, s.width = 1, s.leftMargin = 0.5f, s.panelHeight = 1;
    s.axisLevel = 5, s.axisUnit = "None";
  }
  DotBand Band(int top) {
    const DotPlotLayout layout = PrepareDotPlotLayout(s, plot);
    DotBand band(kBandColumns);
    BuildBand(layout, panel, top, band);
    return band;
  }
  // The dot of panel row `row` in a band starting at `top`.
  static bool Dot(const DotBand& band, int top, int row, int column) {
    return band.DotAt(row - top + 1, column);
  }

  ScreenPlotSettings plot;
  PrinterPlotSettings s;
  DotPanelContent panel;
};

TEST_F(BandContents, ACommentIsAStrokeWithAnArrowheadFiveRowsAboveTheAxis) {
  s.commentMarks = "Y";
  panel.comments = {100, 61, 181};  // the last two lie on the edges, not inside
  const DotBand band = Band(25);
  for (int row = 27; row <= 32; ++row) EXPECT_TRUE(Dot(band, 25, row, 100)) << row;
  EXPECT_TRUE(Dot(band, 25, 30, 98) && Dot(band, 25, 30, 102));
  EXPECT_TRUE(Dot(band, 25, 31, 99) && Dot(band, 25, 31, 101));
  EXPECT_FALSE(Dot(band, 25, 29, 99));
  EXPECT_FALSE(Dot(band, 25, 31, 62) || Dot(band, 25, 31, 180)) << "no mark on an edge";
  s.commentMarks = "N";
  EXPECT_FALSE(Dot(Band(25), 25, 28, 100));
}

TEST_F(BandContents, TheBoxHasItsBottomEdgeAtThePanelsBottomRow) {
  s.panelBox = "Y";
  EXPECT_TRUE(Dot(Band(1), 1, 1, 120)) << "top edge";
  EXPECT_TRUE(Dot(Band(73), 73, 73, 120)) << "bottom edge, although condMin is 0";
  s.panelBox = "N";
  EXPECT_FALSE(Dot(Band(1), 1, 1, 120));
  EXPECT_FALSE(Dot(Band(73), 73, 73, 120));
  // Inphase alone: its own bottom row (4 - -4 over one inch: row 73 again).
  s.panelBox = "Y", s.axisLevel = -4;
  plot.plotComponents = Components::kInphase;
  EXPECT_TRUE(Dot(Band(73), 73, 73, 150));
}

TEST_F(BandContents, GridLinesRunAcrossThePanel) {
  plot.gridLines = 'B';
  const DotBand band = Band(17);
  // Large conductivity tic 5 is the axis row 37; tic 10 is row 1, tic 0 row 73.
  // Large length tics (0, 50, 100: columns 61, 121, 181) run down every row.
  for (int row = 17; row <= 24; ++row) EXPECT_TRUE(Dot(band, 17, row, 121)) << row;
  EXPECT_FALSE(Dot(band, 17, 20, 130));
  const DotBand top = Band(1);
  EXPECT_TRUE(Dot(top, 1, 1, 130)) << "the top edge comes with vertical grid lines";
  plot.gridLines = 'H';
  const DotBand axis = Band(33);
  EXPECT_TRUE(Dot(axis, 33, 37, 130));
  EXPECT_FALSE(Dot(axis, 33, 33, 121)) << "no vertical grid with H";
}

TEST_F(BandContents, SideEdgesStopAtTheBottomRow) {
  const DotBand inside = Band(9);
  EXPECT_EQ(inside.ByteAt(61), 255);
  EXPECT_EQ(inside.ByteAt(181), 255);
  // Rows 73..80: only row 73 is inside the panel.
  const DotBand last = Band(73);
  EXPECT_EQ(last.ByteAt(61), 128);
  EXPECT_EQ(last.ByteAt(181), 128);
}

TEST_F(BandContents, OneComponentHasTicsOnBothEdgesTwoSplitThem) {
  // The small tic at 6 mS/m: row 30 (7.2 x 4 = 28.8 rounds to 29, + 1).
  const int smallRow = 30;
  const DotBand one = Band(25);
  EXPECT_TRUE(Dot(one, 25, smallRow, 62) && Dot(one, 25, smallRow, 63));
  EXPECT_FALSE(Dot(one, 25, smallRow, 64));
  EXPECT_TRUE(Dot(one, 25, smallRow, 179) && Dot(one, 25, smallRow, 180));
  plot.plotComponents = Components::kBoth;
  const DotBand both = Band(25);
  EXPECT_TRUE(Dot(both, 25, smallRow, 62));
  EXPECT_FALSE(Dot(both, 25, smallRow, 180)) << "the right edge has the inphase tics";
}

TEST_F(BandContents, LabelsAndUnitsStandAtTheirEdges) {
  s.leftMargin = 1;  // left 121, right 241
  plot.plotComponents = Components::kBoth;
  const DotBand band = Band(1);
  // "mS/m" from column 126 and "ppt" from right - 22 = 219, both from row 1:
  // the "S" has a dot in its row 1, cell columns 2-4.
  EXPECT_TRUE(Dot(band, 1, 1, 134));
  EXPECT_TRUE(Dot(band, 1, 2, 220)) << "the p of ppt starts on row 2";
  // The inphase label "4" (the maximum: tic row 1, top row 1) stands
  // outside the right edge from column 246: its row 1 is "...#.".
  EXPECT_TRUE(Dot(band, 1, 1, 250));
}

}  // namespace
}  // namespace vel
