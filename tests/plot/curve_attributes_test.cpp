// Curve colours come from the setup's colour table in EGA and VGA; CGA tells
// the curves apart by their patterns.

#include "plot/curve_attributes.h"
#include "tests/plot/plot_fixture.h"

namespace vel::testing {
namespace {

struct AttributeCase {
  int mode;
  char plotMode;
  char lineMode;
  char orientation;
  int component;
  int colour;
  float style;
};

// profileColours is set to 10 + its index, so the index shows in the colour.
const AttributeCase kAttributes[] = {
    {12, 'B', 'V', '1', curve_component::kConductivity, 11, -1},
    {12, 'B', 'V', '1', curve_component::kInphase, 12, -1},
    {12, 'B', 'H', '1', curve_component::kConductivity, 13, -1},
    {9, 'B', 'H', '1', curve_component::kInphase, 14, -1},
    {9, 'V', 'V', '2', curve_component::kConductivity, 15, -1},
    {12, 'B', 'V', '2', curve_component::kInphase, 16, -1},
    {12, 'H', 'H', '2', curve_component::kConductivity, 17, -1},
    {12, 'B', 'H', '2', curve_component::kInphase, 18, -1},
    {2, 'B', 'V', '1', curve_component::kConductivity, 1, -1},
    {2, 'B', 'H', '2', curve_component::kConductivity, 1, 30583},  // 7777
    {2, 'H', 'H', '1', curve_component::kConductivity, 1, -1},
    {2, 'V', 'V', '1', curve_component::kInphase, 1, -21846},  // AAAA
    {2, 'B', 'H', '1', curve_component::kInphase, 1, -3856},   // F0F0
};

TEST_F(PlotTest, CurveAttributesByModeOrientationAndComponent) {
  for (const auto& c : kAttributes) {
    SCOPED_TRACE(::testing::Message()
                 << c.mode << c.plotMode << c.lineMode << c.orientation << c.component);
    Start(c.mode);
    for (int i = 1; i <= 8; ++i) program->settings.profileColours[i] = static_cast<int16_t>(10 + i);
    const int line = AddLine("A", Flat(0, 100, 5, 5), c.lineMode, c.orientation);
    s().plotMode = static_cast<DipoleMode>(c.plotMode);
    SetCurveAttributes(*program, line, c.component);
    EXPECT_EQ(program->curves.lineColour[line][c.component], c.colour);
    EXPECT_EQ(program->curves.lineStyle[line][c.component], c.style);
  }
}

TEST(PatternBits, SignedRealsToSixteenBits) {
  EXPECT_EQ(PatternBits(-1), 0xFFFF);
  EXPECT_EQ(PatternBits(30583), 0x7777);
  EXPECT_EQ(PatternBits(-21846), 0xAAAA);
  EXPECT_EQ(PatternBits(-3856), 0xF0F0);
  EXPECT_EQ(PatternBits(1e9f), 0xFFFF);  // out of range: solid
}

TEST_F(PlotTest, CgaInphaseCurveIsDotted) {
  Start(screen_mode::kCga);
  AddLine("A", Flat(0, 100, 5, 5));
  s().plotComponents = Components::kInphase;
  s().axisComponents = {'I', 'X'};
  const PlotScreen plot = Draw();
  const int row = RowOf(190, 5, 0, plot.inphaseScale);  // bottom 8 + 184 - 2
  // The segment from station 10 (x = 91) to 15 (x = 120) starts its pattern
  // at 91: every second pixel of AAAA.
  int lit = 0;
  for (int x = 100; x < 120; ++x) lit += Lit(x, row) ? 1 : 0;
  EXPECT_EQ(lit, 10);
  EXPECT_TRUE(Lit(101, row));
  EXPECT_FALSE(Lit(102, row));
}

}  // namespace
}  // namespace vel::testing
