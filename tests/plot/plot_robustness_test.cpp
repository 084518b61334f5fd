// Settings and data that once stalled or broke the drawing: the plot is
// always drawn, never hangs, and no coordinate is infinite or NaN.

#include <cmath>
#include <limits>
#include <vector>

#include "tests/plot/plot_fixture.h"

namespace vel::testing {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct BadSettings {
  const char* name;
  float lengthMin, lengthMax, condMin, condMax, ticSmall, ticLarge;
};

const BadSettings kBadSettings[] = {
    {"ZeroTics", 0, 100, 0, 10, 0, 0},
    {"NegativeTics", -100, 100, -10, 10, -1, -10},
    {"TicsTooFineForTheRange", 0, 1e7f, 0, 1e7f, 1e-3f, 1e-2f},
    {"ZeroWidthRanges", 50, 50, 5, 5, 1, 10},
    // Widening by 1 leaves a value this large unchanged.
    {"ZeroWidthHugeRanges", 1e17f, 1e17f, -1e17f, -1e17f, 0.1f, 1},
    {"NaNRanges", kNaN, kNaN, kNaN, 10, 1, 10},
    {"InfiniteRanges", -kInf, kInf, 0, kInf, 1, 10},
    {"HugeRanges", -3e38f, 3e38f, -3e38f, 3e38f, 1, 10},
    {"NaNTics", 0, 100, 0, 10, kNaN, kNaN},
};

TEST_F(PlotTest, BadSettingsStillDrawTheFrame) {
  for (const auto& c : kBadSettings) {
    SCOPED_TRACE(c.name);
    Start(screen_mode::kVga);
    AddLine("A", Flat(0, 100, 5, 5));
    SetRanges(c.lengthMin, c.lengthMax, c.condMin, c.condMax, 0, 10);
    s().lengthTicSmall = s().condTicSmall = s().inphaseTicSmall = c.ticSmall;
    s().lengthTicLarge = s().condTicLarge = s().inphaseTicLarge = c.ticLarge;
    s().plotComponents = Components::kBoth;
    s().axisComponents = {'C', 'I'};
    Draw();
    EXPECT_TRUE(Lit(34, 8));
    EXPECT_TRUE(Lit(300, 470));
  }
}

TEST_F(PlotTest, TicsThatCannotBeDrawnAreLeftOut) {
  AddLine("A", Flat(0, 100, 5, 5));
  s().lengthTicSmall = 0, s().lengthTicLarge = -10;
  s().condTicSmall = 1e-6f, s().condTicLarge = 1e-5f;  // over 10000 tics each
  Draw();
  EXPECT_FALSE(Lit(34 + 57, 467));  // no station tic at 10
  EXPECT_FALSE(Lit(36, 300));       // no value tics
  EXPECT_EQ(Row(60), "");
}

struct BadLine {
  const char* name;
  std::vector<DataPoint> points;
};

TEST_F(PlotTest, OddLinesDrawWithoutFault) {
  const std::vector<BadLine> lines = {
      {"SinglePoint", {Reading(50, 5)}},
      {"IdenticalStations", {Reading(50, 5), Reading(50, 6), Reading(50, 7, 0, 2), Reading(50, 8)}},
      {"AllMissing", {Reading(0, 7500), Reading(10, 8000), Reading(20, 7001, 0, 2)}},
      {"OnlyComments", {Reading(0, 10001, 10001, -1), Reading(0, 10002, 10002, -1)}},
      {"NaNAndHugeValues",
       {Reading(0, kNaN), Reading(10, 1e30f), Reading(20, -1e30f), Reading(30, 5), Reading(kNaN, 5),
        Reading(40, kInf), Reading(50, 5)}},
      {"SegmentStartsFirst", {Reading(0, 5, 0, 3), Reading(5, 5, 0, 2), Reading(10, 5, 0, 2)}},
  };
  for (const auto& c : lines) {
    SCOPED_TRACE(c.name);
    Start(screen_mode::kVga);
    AddLine("A", c.points);
    for (const int gap : {0, 1, 2}) {
      program->settings.gapMode = static_cast<int16_t>(gap);
      Draw();
      EXPECT_TRUE(Lit(300, 470));
    }
  }
}

TEST_F(PlotTest, SinglePointShowsAsADot) {
  AddLine("A", {Reading(50, 5)});
  const PlotScreen plot = Draw();
  EXPECT_TRUE(Lit(XOf(plot, 50), 239));
  EXPECT_FALSE(Lit(XOf(plot, 50) + 1, 239));
}

TEST_F(PlotTest, HugeValuesAreLeftOutAndTheCurveGoesOn) {
  AddLine("A", {Reading(0, 5), Reading(10, -1e6f), Reading(20, 5), Reading(30, 5)});
  const PlotScreen plot = Draw();
  // A value far below the panel (not a missing one) is left out with the pen
  // kept down: 0 joins 20 straight.
  EXPECT_TRUE(Lit(XOf(plot, 10), 239));
  EXPECT_TRUE(Lit(XOf(plot, 25), 239));
}

TEST_F(PlotTest, ManyPanelsInCgaStillStack) {
  Start(screen_mode::kCga);
  for (int i = 0; i < kMaxLines; ++i) AddLine("L" + std::to_string(i), Flat(0, 100, 50, 5));
  const PlotScreen plot = Draw();
  EXPECT_EQ(plot.pitch, 1);  // 184 / 121: panels of height -1 draw inverted but safely
  EXPECT_TRUE(Lit(34, 8));
  EXPECT_TRUE(Lit(34, 8 + 120));  // the last slot
  EXPECT_EQ(program->panels.panelCount, kMaxLines);
}

}  // namespace
}  // namespace vel::testing
