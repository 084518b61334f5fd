// Value-axis labels that later labels print over in every cell are left out
// of the redraw; the screen must come out as when every label is printed:
// pixels and text, with few panels and many, one component and two, grid
// lines or none, in each graphics mode.

#include "plot/label_plan.h"

#include <cmath>
#include <string>
#include <vector>

#include "plot/function_key_line.h"
#include "plot/plot_axes.h"
#include "plot/plot_drawing.h"
#include "tests/plot/plot_fixture.h"

namespace vel::testing {
namespace {

std::vector<bool> Printed(LabelPlan& plan, size_t count) {
  plan.Finish();
  std::vector<bool> printed;
  for (size_t i = 0; i < count; ++i) printed.push_back(plan.NextPrinted());
  return printed;
}

TEST(LabelPlanTest, ALabelIsLeftOutOnlyWhenLaterOnesCoverEachOfItsCells) {
  LabelPlan plan;
  plan.Note(5, 1, 4, 30, 80);   // 0: its last two cells stay
  plan.Note(5, 1, 2, 30, 80);   // 1
  plan.Note(6, 77, 3, 30, 80);  // 2: covered by 3 and 4 together
  plan.Note(6, 76, 2, 30, 80);  // 3: 76-77
  plan.Note(6, 78, 9, 30, 80);  // 4: 78-80, cut at the row's end
  plan.Note(7, 79, 2, 30, 80);  // 5: 79-80
  plan.Note(7, 80, 1, 30, 80);  // 6: leaves 79 to 5
  plan.Note(31, 1, 3, 30, 80);  // 7: below the screen, prints nothing
  plan.Note(8, 81, 3, 30, 80);  // 8: beyond the row, prints nothing
  plan.Note(9, 1, 0, 30, 80);   // 9: an empty text
  plan.Note(5, 3, 2, 30, 80);   // 10: now covers what 0 kept
  plan.Note(3, 10, 3, 30, 80);  // 11: its first cell covered by 12, the others not
  plan.Note(3, 10, 1, 30, 80);  // 12
  EXPECT_EQ(Printed(plan, 13), (std::vector<bool>{false, true, false, true, true, true, true, false,
                                                  false, false, true, true, true}));
  EXPECT_TRUE(plan.NextPrinted()) << "a label past those noted is printed";
}

struct LayoutCase {
  const char* name;
  int lines;  // each in a panel of its own
  Components components;
  char grid;
};

class LabelPlanScreenTest : public PlotTest {
 protected:
  // The plot screen as DrawPlotScreen draws it, but with every label printed.
  void DrawEveryLabel(int mode) {
    Screen& screen = program->platform.screen;
    screen.setMode(screen_mode::kText);
    PlotScreen plot = *PlotScreenOfMode(mode);
    ASSERT_TRUE(screen.setMode(mode));
    screen.setTextRows(plot.textRows);
    SetPanelScales(plot, program->plot, program->panels.panelCount);
    CurvePoints points;
    int slot = 0;
    for (int panel = 1; panel <= program->panels.panelTotal; ++panel) {
      std::optional<PanelBox> box;
      for (int line = 1; line <= program->store.profileCount; ++line) {
        if (program->panels.panelLines[panel][line] < 1) continue;
        if (!box) box = PanelInSlot(plot, slot++);
        DrawLineCurves(*program, plot, *box, line, points);
      }
      if (!box) continue;
      program->kit.SetTextColour(colour::kLightGrey, 99);
      const int colour = screen.foreground();
      DrawStationAxis(*program, plot, *box, colour, slot == 1);
      DrawValueAxes(*program, plot, *box, colour);
      DrawPanelFrame(*program, *box, colour);
    }
    ShowFunctionKeyLine(*program);
  }
};

TEST_F(LabelPlanScreenTest, TheScreenIsTheOneWithEveryLabelPrinted) {
  const LayoutCase cases[] = {
      {"one panel", 1, Components::kBoth, 'N'},
      {"four panels, one component", 4, Components::kConductivity, 'N'},
      {"seventeen panels with grid lines", 17, Components::kBoth, 'B'},
      {"sixty panels", 60, Components::kBoth, 'N'},
      {"120 panels", 120, Components::kBoth, 'H'},
      {"120 panels, inphase alone", 120, Components::kInphase, 'N'},
  };
  for (const LayoutCase& c : cases) {
    for (const int mode : {screen_mode::kVga, screen_mode::kEga, screen_mode::kCga}) {
      SCOPED_TRACE(::testing::Message() << c.name << " in mode " << mode);
      Start(mode, screen_mode::kVga);
      SetRanges(0, 60, 10, 30, -1, 5);
      s().condTicSmall = 1, s().condTicLarge = 5;
      s().inphaseTicSmall = 0.1f, s().inphaseTicLarge = 0.5f;
      s().plotComponents = c.components;
      s().axisComponents = {'C', 'I'};
      s().gridLines = c.grid;
      for (int line = 0; line < c.lines; ++line) {
        std::vector<DataPoint> points;
        for (int i = 0; i <= 60; ++i) {
          const float v = 20 + 9 * std::sin(static_cast<float>(i + line) / 3);
          points.push_back(Reading(static_cast<float>(i), v, (v - 18) / 3));
        }
        AddLine("L" + std::to_string(line), points);
      }
      Draw();
      const std::vector<uint8_t> planned = host->screen().visiblePixels();
      const std::string plannedText = host->screen().snapshotText();
      DrawEveryLabel(mode);
      EXPECT_TRUE(planned == host->screen().visiblePixels());
      EXPECT_EQ(plannedText, host->screen().snapshotText());
      EXPECT_NE(plannedText.find("10"), std::string::npos) << "labels were printed";
    }
  }
}

}  // namespace
}  // namespace vel::testing
