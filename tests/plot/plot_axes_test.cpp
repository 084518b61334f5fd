// Tics and labels of the station axis and the value axes.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/tic_values.h"
#include "platform/memory/virtual_screen.h"
#include "plot/plot_axes.h"
#include "tests/plot/plot_fixture.h"

namespace vel::testing {
namespace {

struct StationLabelCase {
  const char* name;
  float lengthMin, lengthMax, ticSmall, ticLarge;
  const char* lastRow;  // text of row 60
};

// Labels are centred on their tic (column x / 8 rounded, halves to even) and
// a label at column 76 or beyond is left out.
const StationLabelCase kStationLabels[] = {
    {"HundredUnlabelled", 0, 100, 10, 100, "   0"},
    {"TwoHundredWide", 0, 200, 10, 100, "   0                                  100"},
    {"FractionalTics", 0, 0.8f, 0.01f, 0.1f,
     "   0.0      0.1      0.2      0.3      0.4      0.5      0.6      0.7"},
    {"NegativeStart", -100, 100, 10, 50,
     " -100               -50                0                 50"},
    {"ZeroTicsDrawNothing", 0, 100, 0, 0, ""},
    {"NegativeTicsDrawNothing", 0, 100, -10, -100, ""},
};

TEST_F(PlotTest, StationLabelsOnTheLastRow) {
  for (const auto& c : kStationLabels) {
    SCOPED_TRACE(c.name);
    Start(screen_mode::kVga);
    AddLine("A", Flat(c.lengthMin, c.lengthMax, (c.lengthMax - c.lengthMin) / 10, 5));
    s().lengthMin = c.lengthMin, s().lengthMax = c.lengthMax;
    s().lengthTicSmall = c.ticSmall, s().lengthTicLarge = c.ticLarge;
    Draw();
    EXPECT_EQ(Row(60), c.lastRow);
  }
}

TEST_F(PlotTest, StationTicsRiseThreeAndTwoPixels) {
  AddLine("A", Flat(0, 100, 5, 5));
  s().lengthTicSmall = 10, s().lengthTicLarge = 50;
  const PlotScreen plot = Draw();
  const int large = XOf(plot, 50), small = XOf(plot, 10);
  EXPECT_TRUE(Lit(large, 467));
  EXPECT_FALSE(Lit(large, 466));
  EXPECT_TRUE(Lit(small, 468));
  EXPECT_FALSE(Lit(small, 467));
  EXPECT_FALSE(Lit(XOf(plot, 15), 468));  // between tics
}

TEST_F(PlotTest, OnlyTheFirstPanelLabelsTheStations) {
  AddLine("A", Flat(0, 100, 5, 5));
  AddLine("B", Flat(0, 100, 5, 5));
  s().lengthTicLarge = 50;
  Draw();
  EXPECT_EQ(Row(60), "   0                                   50");
}

// A range of 22 over the 462 pixels of one VGA panel gives 21 pixels a unit,
// so tic rows are whole numbers.
TEST_F(PlotTest, ValueAxisLabelsAtTheLeftOfOneComponent) {
  AddLine("A", Flat(0, 100, 5, -8));
  SetRanges(0, 100, -11, 11, 0, 10);
  s().condTicSmall = 1, s().condTicLarge = 5;
  Draw();
  // Large tic v at y = 470 - (v + 11) * 21; label row 60 * (y + 4) / 480
  // rounded with halves to even.
  EXPECT_EQ(Row(4), "  10");   // y = 29: 4.125
  EXPECT_EQ(Row(17), "   5");  // y = 134: 17.25
  EXPECT_EQ(Row(30), "   0");  // y = 239: 30.375
  EXPECT_EQ(Row(44), "  -5");  // y = 344: 43.5
  EXPECT_EQ(Row(57), " -10");  // y = 449: 56.625
  // Both sides carry the tics: large 6 pixels, small 4.
  EXPECT_TRUE(Lit(39, 134));
  EXPECT_FALSE(Lit(40, 134));
  EXPECT_TRUE(Lit(601, 134));
  EXPECT_FALSE(Lit(600, 134));
  EXPECT_TRUE(Lit(37, 113));  // small tic at 6
  EXPECT_FALSE(Lit(38, 113));
  EXPECT_TRUE(Lit(603, 113));
}

TEST_F(PlotTest, ZeroLineCrossesARangeThroughZero) {
  AddLine("A", Flat(0, 100, 5, 7));
  SetRanges(0, 100, -11, 11, 0, 10);
  Draw();
  EXPECT_TRUE(Lit(320, 239));
  EXPECT_FALSE(Lit(320, 238));
  EXPECT_FALSE(Lit(320, 240));
}

TEST_F(PlotTest, RightHandAxisDrawsNoZeroLine) {
  AddLine("A", Flat(0, 100, 5, 5));
  s().plotComponents = Components::kBoth;
  s().axisComponents = {'C', 'I'};
  SetRanges(0, 100, 0, 22, -11, 11);
  Draw();
  EXPECT_FALSE(Lit(320, 239));
  EXPECT_TRUE(Lit(603, 239));  // the inphase tic at 0 is there
}

TEST_F(PlotTest, TwoComponentsLabelLeftAndRight) {
  AddLine("A", Flat(0, 100, 5, 33));
  s().plotComponents = Components::kBoth;
  s().axisComponents = {'C', 'I'};
  SetRanges(0, 100, 0, 40, 0, 20);
  s().condTicSmall = 5, s().condTicLarge = 20;
  s().inphaseTicSmall = 1, s().inphaseTicLarge = 10;
  Draw();
  // Conductivity 20 and inphase 10 share y = 239, row 30.
  const std::string row = Row(30);
  ASSERT_EQ(row.size(), 79u);
  EXPECT_EQ(row.substr(0, 4), "  20");
  EXPECT_EQ(row.substr(76), " 10");
  // Conductivity tics on the left only (15 at y = 297), inphase on the right
  // only (1 at y = 447).
  EXPECT_TRUE(Lit(37, 297));
  EXPECT_FALSE(Lit(603, 297));
  EXPECT_TRUE(Lit(603, 447));
  EXPECT_FALSE(Lit(37, 447));
}

// The same value on both axes takes each side's picture, and the picture of
// a value follows the large tic it is drawn for, redraw after redraw.
TEST_F(PlotTest, LabelsOfOneValueFollowTheSideAndTheLargeTic) {
  AddLine("A", Flat(0, 100, 5, 15));
  s().plotComponents = Components::kBoth;
  s().axisComponents = {'C', 'I'};
  SetRanges(0, 100, 0, 20, 0, 20);
  s().condTicSmall = 5, s().condTicLarge = 10;
  s().inphaseTicSmall = 5, s().inphaseTicLarge = 10;
  Draw();
  // 10 lies at y = 239 on both axes, row 30.
  EXPECT_EQ(Row(30).substr(0, 4), "  10");
  EXPECT_EQ(Row(30).substr(76), " 10");
  s().condTicSmall = 0.25f, s().condTicLarge = 0.5f;
  Draw();
  EXPECT_EQ(Row(30).substr(0, 4), "10.0");
  EXPECT_EQ(Row(30).substr(76), " 10");
}

// A label wider than the room left on its row is cut at column 80: printed
// on, it would wrap onto the next row, and on the last row scroll the whole
// plot up.
TEST_F(PlotTest, StationLabelsNeverRunPastTheirRow) {
  AddLine("A", Flat(1000000, 1000010, 1, 5));
  s().lengthMin = 1000000, s().lengthMax = 1000010.1f;
  s().lengthTicSmall = 0.5f, s().lengthTicLarge = 2.5f;
  Draw();
  const std::string last = Row(60);
  EXPECT_EQ(last.substr(0, 11), " %1000000.0");
  ASSERT_EQ(last.size(), 80u);
  EXPECT_EQ(last.substr(72), "%1000010");  // tic at column 75, label from 73
  EXPECT_EQ(Row(59), "   0");              // the conductivity label stays
}

TEST_F(PlotTest, RightLabelsNeverWrapOntoTheNextRow) {
  AddLine("A", Flat(0, 100, 5, 5));
  s().plotComponents = Components::kBoth;
  s().axisComponents = {'C', 'I'};
  SetRanges(0, 100, 0, 10, -12, -11.5f);
  s().inphaseTicSmall = 0.05f, s().inphaseTicLarge = 0.1f;
  Draw();
  // -11.9 lies at y = 377.6, row 48; "%-11.9" from column 77.
  EXPECT_EQ(Row(48).substr(76), "%-11");
  EXPECT_EQ(Row(49), "");
}

struct LeftLabelCase {
  float min, max, small, large;
  int row;
  const char* text;
};

// Wide numbers are left out on the left; fractional tics get one decimal.
const LeftLabelCase kLeftLabels[] = {
    {0, 20000, 1000, 10000, 30, ""},  // "10000" is five characters
    {0, 2000, 100, 1000, 30, "1000"},
    {0, 1, 0.1f, 0.5f, 30, " 0.5"},
};

TEST_F(PlotTest, LeftLabelPictures) {
  for (const auto& c : kLeftLabels) {
    SCOPED_TRACE(c.text);
    Start(screen_mode::kVga);
    AddLine("A", Flat(0, 100, 5, c.min));
    SetRanges(0, 100, c.min, c.max, 0, 10);
    s().condTicSmall = c.small, s().condTicLarge = c.large;
    Draw();
    EXPECT_EQ(Row(c.row), c.text);
  }
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

// In a panel a few pixels high many small tics fall on one row and only the
// first of them is drawn; the axis must come out as if every tic had been
// drawn. The reference draws every small tic itself, on each side.
TEST_F(PlotTest, SmallTicsSharingARowDrawWhatEveryTicDraws) {
  for (const int rows : {2, 5, 40}) {
    SCOPED_TRACE(rows);
    Start(screen_mode::kVga);
    AddLine("A", Flat(0, 100, 5, 5));
    SetRanges(0, 100, -1, 5, -1, 5);
    s().condTicSmall = 0.1f, s().condTicLarge = 0;  // no large tics, so no labels
    PlotScreen plot = *PlotScreenOfMode(screen_mode::kVga);
    ASSERT_TRUE(program->platform.screen.setMode(screen_mode::kVga));
    const PanelBox box{100, 100 + rows};
    plot.condScale = ScaleOver(static_cast<float>(rows), -1, 5);
    DrawValueAxis(*program, plot, box, 'C', AxisSide::kBoth, 7);
    const std::vector<uint8_t> drawn = host->screen().visiblePixels();

    VirtualScreen reference;
    ASSERT_TRUE(reference.setMode(screen_mode::kVga));
    ForEachTic(-1, 5, 0.1f, [&](float v) {
      const double y = static_cast<double>(RoundHalfEven(box.bottom - (v + 1.0) * plot.condScale));
      reference.line(kPlotLeft, y, kPlotLeft + 3, y, 7);
      reference.line(kPlotRight - 3, y, kPlotRight, y, 7);
    });
    // The zero line across the panel.
    const double zero = static_cast<double>(RoundHalfEven(box.bottom - 1.0 * plot.condScale));
    reference.line(kPlotLeft, zero, kPlotRight, zero, 7);
    EXPECT_TRUE(drawn == reference.visiblePixels());
    EXPECT_GT(std::count(drawn.begin(), drawn.end(), 7), 8);
  }
}

// The small tics' places are worked out once for the numbers they depend on
// and kept: an axis drawn right after another whose numbers differ in one
// of them (its ends, its tic step, its base or its scale), or drawn again
// after more than the few kept ones, must still come out as every tic drawn
// one by one. Station tics with and without grid lines, value tics on both
// sides, up to the screen's edges.
TEST_F(PlotTest, SmallTicsFollowEveryNumberTheirPlacesDependOn) {
  struct Axis {
    const char* name;
    float low, high, tic, scale;
    char grid;
  };
  const Axis kAxes[] = {
      {"base", 0, 100, 5, 5.72f, 'N'},
      {"higher end", 0, 120, 5, 5.72f, 'N'},
      {"lower end", -10, 120, 5, 5.72f, 'B'},
      {"finer tics", -10, 120, 2.5f, 5.72f, 'V'},
      {"other scale", -10, 120, 2.5f, 4.4f, 'B'},
      {"base again", 0, 100, 5, 5.72f, 'N'},
      {"past the edge", -30, 100, 5, 5.72f, 'V'},
      {"lower end again", -10, 120, 5, 5.72f, 'B'},
  };
  const PanelBox box{200, 231};
  for (const Axis& a : kAxes) {
    SCOPED_TRACE(a.name);
    s().lengthMin = a.low, s().lengthMax = a.high, s().lengthTicSmall = a.tic;
    s().lengthTicLarge = 0;  // no large tics, so no labels
    s().condMin = a.low, s().condMax = a.high, s().condTicSmall = a.tic, s().condTicLarge = 0;
    s().gridLines = a.grid;
    PlotScreen plot = *PlotScreenOfMode(screen_mode::kVga);
    plot.xScale = a.scale;
    plot.condScale = a.scale / 20;
    ASSERT_TRUE(program->platform.screen.setMode(screen_mode::kVga));
    DrawStationAxis(*program, plot, box, 7, false);
    DrawValueAxis(*program, plot, box, 'C', AxisSide::kBoth, 7);
    const std::vector<uint8_t> drawn = host->screen().visiblePixels();

    VirtualScreen reference;
    ASSERT_TRUE(reference.setMode(screen_mode::kVga));
    ForEachTic(a.low, a.high, a.tic, [&](float v) {
      const double x = (static_cast<double>(v) - a.low) * plot.xScale + kPlotLeft;
      reference.line(x, box.bottom, x, box.bottom - 2, 7);
      if (a.grid == 'V' || a.grid == 'B') reference.line(x, box.top, x, box.top + 2, 7);
      const double y = static_cast<double>(
          RoundHalfEven(box.bottom - (static_cast<double>(v) - a.low) * plot.condScale));
      reference.line(kPlotLeft, y, kPlotLeft + 3, y, 7);
      reference.line(kPlotRight - 3, y, kPlotRight, y, 7);
    });
    if (a.low < 0) {
      const double zero = static_cast<double>(
          RoundHalfEven(box.bottom - std::fabs(a.low) * static_cast<double>(plot.condScale)));
      reference.line(kPlotLeft, zero, kPlotRight, zero, 7);
    }
    EXPECT_TRUE(drawn == reference.visiblePixels());
    EXPECT_GT(std::count(drawn.begin(), drawn.end(), 7), 40);
  }
}

}  // namespace
}  // namespace vel::testing
