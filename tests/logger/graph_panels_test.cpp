#include "logger/graph_panels.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/memory/virtual_screen.h"

namespace vel {
namespace {

TEST(ValueAxisSteps, LabelAndLineStepsFollowTheSpanInUnits) {
  struct Case {
    float range, minimum, maximum;
    float unit, label, line;
  };
  const Case kCases[] = {
      {1000, -200, 1200, 100, 200, 100},  // 14 units
      {1000, -200, 1300, 100, 400, 200},  // 15 units
      {1000, 0, 700, 100, 100, 100},      // 7 units
      {100, -20, 120, 10, 20, 10},       {10, -2, 12, 1, 2, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.maximum);
    const AxisSteps steps = ValueAxisSteps(c.range, c.minimum, c.maximum);
    EXPECT_EQ(steps.unit, c.unit);
    EXPECT_EQ(steps.labelStep, c.label);
    EXPECT_EQ(steps.lineStep, c.line);
    EXPECT_FLOAT_EQ(steps.smallTickStep, 0.2f * c.unit);
  }
}

TEST(StationMarkOf, GridEveryTenAndLabelEveryFiftyIncrements) {
  struct Case {
    float station, increment;
    StationMark mark;
  };
  const Case kCases[] = {
      {100, 1, StationMark::kLabelledLine},  {110, 1, StationMark::kDottedLine},
      {101, 1, StationMark::kTick},          {25, 0.5f, StationMark::kLabelledLine},
      {-50, -1, StationMark::kLabelledLine}, {20, 2, StationMark::kDottedLine},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.station);
    EXPECT_EQ(StationMarkOf(c.station, c.increment), c.mark);
  }
}

struct ScaleCase {
  const char* name;
  char component;
  int panel;  // the panel whose span is set
  float minimum, maximum;
  int scanCode;
  ScaleKeyOutcome::Kind kind;
  float newMinimum, newMaximum;
};

TEST(ApplyScaleKey, StepsAndLimitsPerPanel) {
  using K = ScaleKeyOutcome::Kind;
  const ScaleCase kCases[] = {
      {"Ctrl+Up", 'B', 1, -200, 1200, scan::kCtrlUp, K::kAccepted, -200, 1300},
      {"Ctrl+Up at 2100", 'B', 1, -200, 2100, scan::kCtrlUp, K::kRefused, -200, 2100},
      {"Alt+Up", 'C', 1, -200, 1200, scan::kAltUp, K::kAccepted, -100, 1200},
      {"Alt+Up narrowest", 'B', 1, 0, 200, scan::kAltUp, K::kRefused, 0, 200},
      {"Alt+Down at -2100", 'B', 1, -2100, 1200, scan::kAltDown, K::kRefused, -2100, 1200},
      {"Ctrl+Down", 'B', 1, -200, 1200, scan::kCtrlDown, K::kAccepted, -200, 1100},
      {"Ctrl+PgUp", 'B', 2, -200, 20, scan::kCtrlPgUp, K::kAccepted, -200, 22},
      {"Ctrl+PgUp at 24", 'B', 2, -20, 24, scan::kCtrlPgUp, K::kRefused, -20, 24},
      {"Alt+PgDn at -24", 'B', 2, -24, 20, scan::kAltPgDn, K::kRefused, -24, 20},
      {"Ctrl+PgDn narrowest", 'B', 2, 0, 10, scan::kCtrlPgDn, K::kRefused, 0, 10},
      {"PgUp without inphase", 'C', 2, 0, 20, scan::kCtrlPgUp, K::kNotScaleKey, 0, 20},
      // Inphase alone: the keys its hint names scale it with inphase steps.
      {"I: Alt+PgUp", 'I', 2, -20, 20, scan::kAltPgUp, K::kAccepted, -18, 20},
      {"I: Ctrl+Up", 'I', 2, -20, 20, scan::kCtrlUp, K::kNotScaleKey, -20, 20},
  };
  for (const ScaleCase& c : kCases) {
    SCOPED_TRACE(c.name);
    GraphState graph;
    LayOutPanels(graph, 12, c.component);
    GraphPanel& panel = graph.panels[static_cast<size_t>(c.panel)];
    SetPanelSpan(panel, c.minimum, c.maximum);
    const ScaleKeyOutcome outcome = ApplyScaleKey(graph, 1000, c.scanCode);
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(panel.minimum, c.newMinimum);
    EXPECT_EQ(panel.maximum, c.newMaximum);
    if (c.kind == K::kAccepted) {
      EXPECT_EQ(outcome.panel, c.panel);
      EXPECT_FLOAT_EQ(panel.scale, 180 / (c.newMaximum - c.newMinimum));
    }
  }
}

TEST(ApplyScaleKey, ConductivityStepFollowsItsRange) {
  GraphState graph;
  LayOutPanels(graph, 12, 'B');
  SetPanelFromRange(graph.panels[1], 100);  // -20 .. 120
  EXPECT_EQ(ApplyScaleKey(graph, 100, scan::kCtrlUp).kind, ScaleKeyOutcome::Kind::kAccepted);
  EXPECT_FLOAT_EQ(graph.panels[1].maximum, 130);
}

// A value outside the panel breaks the curve: the next one inside starts a
// new segment instead of joining the last point.
TEST(PlotCurvePoint, ValueOutsideThePanelBreaksTheCurve) {
  struct Case {
    const char* name;
    float middle;
    bool joined;
  };
  const Case kCases[] = {{"inside", 500, true}, {"above", 5000, false}, {"below", -900, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    VirtualScreen screen;
    screen.setMode(12);
    GraphState graph;
    LayOutPanels(graph, 12, 'B');  // panel 1: rows 30-210, -200 .. 1200
    const int y = PixelRow(graph.panels[1], 500);
    for (float value : {500.0f, c.middle, 500.0f}) {
      graph.plotX += kStationPixels;
      PlotCurvePoint(screen, graph, 1, 1, value, 4);
    }
    EXPECT_EQ(screen.point(52, y), 4);
    EXPECT_EQ(screen.point(56, y), 4);
    EXPECT_EQ(screen.point(55, y) == 4 || screen.point(53, y) == 4, c.joined);
    EXPECT_TRUE(graph.curves[1][1].hasPrevious);
  }
}

TEST(ScrollPanels, MovesThePlotTwoPixelsLeftAndAdvancesTheWindow) {
  VirtualScreen screen;
  screen.setMode(12);
  GraphState graph;
  LayOutPanels(graph, 12, 'C');
  graph.windowStart = 100;
  DrawPanelAxes(screen, graph, 1, 1000, 1);
  graph.plotX = 392;
  screen.pset(392, 100, 4);
  graph.curves[1][1] = {392, 100, true};
  ScrollPanels(screen, graph, 1, 1);
  EXPECT_EQ(graph.plotX, 390);
  EXPECT_EQ(graph.curves[1][1].x, 388);
  EXPECT_EQ(screen.point(390, 100), 4);
  EXPECT_NE(screen.point(392, 100), 4);
  EXPECT_EQ(graph.windowStart, 101);
  EXPECT_EQ(graph.lastAxisStation, 299);  // 199 stations on the axis, one further on
}

}  // namespace
}  // namespace vel
