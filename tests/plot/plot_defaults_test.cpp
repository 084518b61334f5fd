/*
 * Checks how the plot settings are derived from the lines in the store: tic steps from the width
 * of each range, and letter settings from what the lines have in common. The tic rule is called
 * directly with numbers; the other tests fill a program's store first and then call
 * SetPlotDefaults, which reads the lines as they stand at that moment. Results are read back from
 * program->plot, except the gap mode, which lies in program->settings. Ranges without data must
 * leave the tics found there unchanged.
 */
#include "plot/plot_defaults.h"

#include <gtest/gtest.h>

#include "tests/plot/screen_plot_fixture.h"

namespace vel::testing {
namespace {

// low and high go in as given, so low may be the greater; small and large are the steps expected
// after the call.
struct TicCase {
  float low, high;
  bool available;
  float small, large;
};

// The large tic is the greatest power of ten not above the width, and the small tic a tenth of it:
// 0 to 250 is 250 wide, giving 100 and 10.
TEST(TicRuleTest, LargeTicIsThePowerOfTenBelowTheWidth) {
  const TicCase cases[] = {
      {0, 200, true, 10, 100},      {10.1f, 10.9f, true, 0.01f, 0.1f},  // 0.8 wide
      {0, 0.5f, true, 0.01f, 0.1f}, {0, 250, true, 10, 100},
      {0, 1000, true, 100, 1000},                             // an exact power is not rounded down
      {0, 9.99f, true, 0.1f, 1},    {200, 0, true, 10, 100},  // reversed: the width counts
      {-5, 5, true, 1, 10},         {7, 7, true, 0.3f, 3},    // zero width keeps the tics
      {0, 200, false, 0.3f, 3},                               // no data keeps the tics
  };
  for (const TicCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.low << ".." << c.high);
    // Neither start value is a power of ten, so a row that expects 0.3 and 3 back can pass only if
    // the rule left both alone.
    float small = 0.3f, large = 3;
    ApplyTicRule(c.low, c.high, c.available, small, large);
    EXPECT_FLOAT_EQ(small, c.small);
    EXPECT_FLOAT_EQ(large, c.large);
  }
}

struct LineSpec {
  char component, mode, orientation;
};

// A setting is 'B' when the lines differ in it; the second axis is 'X' when a single component is
// plotted.
struct LetterCase {
  const char* what;
  std::vector<LineSpec> lines;
  char mode, components, orientations;
  std::array<char, 2> axes;
};

using PlotDefaultsTest = ScreenPlotTest;

TEST_F(PlotDefaultsTest, LetterSettingsComeFromTheLinesInTheStore) {
  const LetterCase cases[] = {
      {"uniform", {{'Q', 'V', '1'}, {'Q', 'V', '1'}}, 'V', 'Q', '1', {'C', 'X'}},
      {"one Horizontal among Vertical",
       {{'Q', 'V', '1'}, {'Q', 'H', '1'}, {'Q', 'V', '1'}},
       'B',
       'Q',
       '1',
       {'C', 'X'}},
      {"conductivity and inphase", {{'Q', 'V', '1'}, {'I', 'V', '1'}}, 'V', 'B', '1', {'C', 'I'}},
      {"inphase only", {{'I', 'H', '2'}, {'I', 'H', '2'}}, 'H', 'I', '2', {'I', 'X'}},
      {"lines of both components", {{'B', 'V', '1'}}, 'V', 'B', '1', {'C', 'I'}},
      {"conductivity and both", {{'Q', 'V', '1'}, {'B', 'V', '1'}}, 'V', 'B', '1', {'C', 'I'}},
      {"both orientations", {{'Q', 'V', '2'}, {'Q', 'V', '1'}}, 'V', 'Q', 'B', {'C', 'X'}},
  };
  for (const LetterCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new program for each case keeps the lines of the case before out of the result.
    program = std::make_unique<Vel72k>(host->platform());
    for (const LineSpec& line : c.lines)
      AddSimpleLine("L", line.component, line.mode, line.orientation);
    SetPlotDefaults(*program);
    EXPECT_EQ(Letter(program->plot.plotMode), c.mode);
    EXPECT_EQ(Letter(program->plot.plotComponents), c.components);
    EXPECT_EQ(Letter(program->plot.plotOrientations), c.orientations);
    EXPECT_EQ(program->plot.axisComponents, c.axes);
  }
}

TEST_F(PlotDefaultsTest, EveryEntryResetsTheChoicesAndTakesTheStoresRanges) {
  AddLine("A", 'B', 'V', '1', {{-50, 4.2f, -1}, {150, 5, 0.25f}});
  ScreenPlotSettings& plot = program->plot;
  // These three start away from their defaults, so the values checked below must come from the
  // call.
  plot.gridLines = 'B';
  plot.plotMarkers = 0;
  program->settings.gapMode = 0;
  SetPlotDefaults(*program);
  EXPECT_EQ(plot.gridLines, 'N');
  EXPECT_EQ(plot.plotMarkers, 1);
  EXPECT_EQ(program->settings.gapMode, 2);
  EXPECT_FLOAT_EQ(plot.lengthMin, -50);
  EXPECT_FLOAT_EQ(plot.lengthMax, 150);
  EXPECT_FLOAT_EQ(plot.condMin, 4.2f);
  EXPECT_FLOAT_EQ(plot.condMax, 5);
  EXPECT_FLOAT_EQ(plot.inphaseMin, -1);
  EXPECT_FLOAT_EQ(plot.inphaseMax, 0.25f);
  EXPECT_FLOAT_EQ(plot.lengthTicLarge, 100);
  EXPECT_FLOAT_EQ(plot.lengthTicSmall, 10);
  EXPECT_FLOAT_EQ(plot.condTicLarge, 0.1f);  // 0.8 wide
  EXPECT_FLOAT_EQ(plot.condTicSmall, 0.01f);
  EXPECT_FLOAT_EQ(plot.inphaseTicLarge, 1);  // 1.25 wide
  EXPECT_FLOAT_EQ(plot.inphaseTicSmall, 0.1f);
}

TEST_F(PlotDefaultsTest, AxisWithoutDataKeepsItsTics) {
  AddSimpleLine("A", 'Q');  // no inphase readings
  program->plot.inphaseTicSmall = 0.5f;
  program->plot.inphaseTicLarge = 5;
  SetPlotDefaults(*program);
  EXPECT_FLOAT_EQ(program->plot.inphaseMin, kNoValueData);
  EXPECT_FLOAT_EQ(program->plot.inphaseTicSmall, 0.5f);
  EXPECT_FLOAT_EQ(program->plot.inphaseTicLarge, 5);
  // The conductivity range is 20 wide, so its large tic becomes 10 while the inphase tics stay:
  // each axis is decided by itself.
  EXPECT_FLOAT_EQ(program->plot.condTicLarge, 10);  // 10..30
}

TEST_F(PlotDefaultsTest, EmptyStoreGivesSettingsWithoutTouchingTheTics) {
  SetPlotDefaults(*program);
  EXPECT_EQ(program->plot.plotMode, DipoleMode::kVertical);
  EXPECT_FLOAT_EQ(program->plot.lengthMin, kNoStationData);
  // With no stations there is no width to work from, so the length tics are expected at the values
  // the program starts with.
  EXPECT_FLOAT_EQ(program->plot.lengthTicSmall, 0.1f);
  EXPECT_FLOAT_EQ(program->plot.lengthTicLarge, 1);
}

}  // namespace
}  // namespace vel::testing
