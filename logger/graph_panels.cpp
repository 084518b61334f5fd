#include "logger/graph_panels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/number_text.h"
#include "platform/keyboard.h"

namespace vel {

namespace {

constexpr int kGridColour = colour::kDarkGrey;
constexpr int kFrameColour = colour::kLightGrey;
constexpr int kTextColumnPixels = 8;
constexpr int kStripMargin = 10;

struct PanelRows {
  int top, bottom, labelRow;
};

struct ModeLayout {
  PanelRows first, second;
  int infoRow1, infoRow2;
};

ModeLayout LayoutOfMode(int videoMode) {
  switch (videoMode) {
    case 9:
      return {{12, 142, 1}, {170, 300, 21}, 40, 42};
    case 2:
      return {{10, 85, 1}, {97, 172, 12}, 23, 24};
    default:
      return {{30, 210, 3}, {254, 434, 31}, 57, 59};
  }
}

bool IsCga(const GraphState& graph) {
  return graph.videoMode == 2;
}

// True when `value` is a whole multiple of `step` (within float noise).
bool IsMultiple(float value, float step) {
  if (step == 0) return false;
  const double q = static_cast<double>(value) / step;
  return std::fabs(q - std::round(q)) < 1e-4;
}

// Text column (1-based) and width of a station label centred on a column;
// nullopt when it does not fit between the panel's edges.
std::optional<int> LabelColumn(int x, int length) {
  const int column =
      static_cast<int>(RoundHalfEven((x - length * 4) / double{kTextColumnPixels})) + 1;
  const int left = (column - 1) * kTextColumnPixels;
  if (left < kPanelLeft || left + length * kTextColumnPixels > kPanelRight) return std::nullopt;
  return column;
}

void PrintAt(Screen& screen, int row, int column, std::string_view text) {
  screen.locate(row, column);
  screen.print(text);
}

int TextRowOfPixel(double y) {
  return static_cast<int>(RoundHalfEven(y / kTextColumnPixels));
}

// Blanks the label strips left and right of a panel, text and pixels.
void ClearLabelStrips(Screen& screen, const GraphPanel& panel) {
  const int top = panel.top - kStripMargin, bottom = panel.bottom + kStripMargin;
  const int firstRow = std::max(1, top / kTextColumnPixels + 1);
  const int lastRow = std::min(screen.rows(), bottom / kTextColumnPixels + 1);
  for (int row = firstRow; row <= lastRow; ++row) {
    PrintAt(screen, row, 1, std::string(6, ' '));
    PrintAt(screen, row, 58, std::string(6, ' '));
  }
  screen.fillBox(0, top, 48, bottom, 0);
  screen.fillBox(452, top, 500, bottom, 0);
}

void SideTicks(Screen& screen, int y, int fromPixels, int toPixels) {
  screen.line(kPanelLeft - toPixels, y, kPanelLeft - fromPixels, y, kGridColour);
  screen.line(kPanelRight + fromPixels, y, kPanelRight + toPixels, y, kGridColour);
}

void DrawValueAxis(Screen& screen, const GraphState& graph, const GraphPanel& panel, float range) {
  ClearLabelStrips(screen, panel);
  const AxisSteps steps = ValueAxisSteps(range, panel.minimum, panel.maximum);
  const int labelEvery = static_cast<int>(std::lround(steps.labelStep / steps.lineStep));
  const uint16_t labelledStyle = IsCga(graph) ? kDotted : 0xFFFF;
  for (int direction : {1, -1}) {
    for (int k = direction > 0 ? 0 : 1;; ++k) {
      const float v = static_cast<float>(direction * k) * steps.lineStep;
      if (direction > 0 ? v > panel.maximum : v < panel.minimum) break;
      if (v < panel.minimum || v > panel.maximum) continue;
      const int y = PixelRow(panel, v);
      SideTicks(screen, y, 3, 6);
      if (k % labelEvery != 0) {
        screen.line(kPanelLeft, y, kPanelRight, y, kGridColour, kDotted);
        continue;
      }
      screen.line(kPanelLeft, y, kPanelRight, y, kGridColour, labelledStyle);
      const std::string text = TrimmedNumberText(v);
      const int row = TextRowOfPixel(y + 4);
      screen.setForeground(kFrameColour);
      PrintAt(screen, row, std::max(1, 5 - static_cast<int>(text.size())), text);
      PrintAt(screen, row, 59, text);
    }
  }
  for (int direction : {1, -1}) {
    for (int k = direction > 0 ? 0 : 1;; ++k) {
      const float v = static_cast<float>(direction * k) * steps.smallTickStep;
      if (direction > 0 ? v > panel.maximum : v < panel.minimum) break;
      if (v < panel.minimum || v > panel.maximum) continue;
      SideTicks(screen, PixelRow(panel, v), 3, 4);
    }
  }
}

// Draws a station label when it fits; false when it does not yet.
bool DrawStationLabel(Screen& screen, const GraphPanel& panel, int x, float station) {
  const std::string text = TrimmedNumberText(station);
  const std::optional<int> column = LabelColumn(x, static_cast<int>(text.size()));
  if (!column) return false;
  screen.setForeground(kFrameColour);
  PrintAt(screen, TextRowOfPixel(panel.bottom - 3), *column, text);
  return true;
}

// Marks one station of the axis; a label that does not fit at the right end
// is kept to be drawn once the scrolling brings it in.
void DrawStationMark(Screen& screen, GraphState& graph, const GraphPanel& panel, int x,
                     float station, float increment) {
  switch (StationMarkOf(station, increment)) {
    case StationMark::kLabelledLine:
      screen.line(x, panel.bottom - 1, x, panel.top + 1, kGridColour);
      if (!DrawStationLabel(screen, panel, x, station) && x > (kPanelLeft + kPanelRight) / 2) {
        graph.pendingLabel = PendingLabel{station, x};
      }
      break;
    case StationMark::kDottedLine:
      screen.line(x, panel.bottom - 1, x, panel.top + 1, kGridColour, kDotted);
      break;
    case StationMark::kTick:
      screen.line(x, panel.bottom, x, panel.bottom - 1, kGridColour,
                  IsCga(graph) ? kDotted : 0xFFFF);
      break;
  }
}

void DrawStationAxis(Screen& screen, GraphState& graph, const GraphPanel& panel, float increment) {
  float station = graph.windowStart;
  for (int x = kFirstStationColumn; x <= kLastStationColumn; x += kStationPixels) {
    station = graph.windowStart +
              static_cast<float>((x - kFirstStationColumn) / kStationPixels) * increment;
    DrawStationMark(screen, graph, panel, x, station, increment);
  }
  graph.lastAxisStation = station;
}

}  // namespace

void LayOutPanels(GraphState& graph, int videoMode, char component) {
  const ModeLayout layout = LayoutOfMode(videoMode);
  graph.videoMode = videoMode;
  graph.component = component;
  graph.infoRow1 = layout.infoRow1;
  graph.infoRow2 = layout.infoRow2;
  GraphPanel& cond = graph.panels[1];
  GraphPanel& inphase = graph.panels[2];
  cond.shown = component != 'I';
  inphase.shown = component != 'C';
  const PanelRows condRows = layout.first;
  const PanelRows inphaseRows = component == 'I' ? layout.first : layout.second;
  cond.top = condRows.top;
  cond.bottom = condRows.bottom;
  cond.labelRow = condRows.labelRow;
  inphase.top = inphaseRows.top;
  inphase.bottom = inphaseRows.bottom;
  inphase.labelRow = inphaseRows.labelRow;
  SetPanelSpan(cond, cond.minimum, cond.maximum);
  SetPanelSpan(inphase, inphase.minimum, inphase.maximum);
}

void SetPanelSpan(GraphPanel& panel, float minimum, float maximum) {
  panel.minimum = minimum;
  panel.maximum = maximum;
  panel.scale = static_cast<float>(panel.bottom - panel.top) / (maximum - minimum);
}

void SetPanelFromRange(GraphPanel& panel, float range) {
  SetPanelSpan(panel, -0.2f * range, 1.2f * range);
}

int PixelRow(const GraphPanel& panel, float value) {
  return panel.bottom - static_cast<int>(RoundHalfEven((value - panel.minimum) * panel.scale));
}

bool InsidePanel(const GraphPanel& panel, int y) {
  return y >= panel.top && y <= panel.bottom;
}

AxisSteps ValueAxisSteps(float range, float minimum, float maximum) {
  AxisSteps steps;
  steps.unit = range == 1000 ? 100.0f : range == 100 ? 10.0f : 1.0f;
  const float n = (maximum - minimum) / steps.unit;
  if (n > 14) {
    steps.labelStep = 4 * steps.unit;
    steps.lineStep = 2 * steps.unit;
  } else if (n > 7) {
    steps.labelStep = 2 * steps.unit;
    steps.lineStep = steps.unit;
  } else {
    steps.labelStep = steps.lineStep = steps.unit;
  }
  steps.smallTickStep = 0.2f * steps.unit;
  return steps;
}

StationMark StationMarkOf(float station, float increment) {
  const float d = std::fabs(increment);
  if (IsMultiple(station, 50 * d)) return StationMark::kLabelledLine;
  if (IsMultiple(station, 10 * d)) return StationMark::kDottedLine;
  return StationMark::kTick;
}

void DrawPanelAxes(Screen& screen, GraphState& graph, int panel, float range, float increment) {
  const GraphPanel& p = graph.panels[static_cast<size_t>(panel)];
  if (!p.shown) return;
  screen.fillBox(kPanelLeft, p.top, kPanelRight, p.bottom, 0);
  screen.box(kPanelLeft - 1, p.top - 1, kPanelRight + 1, p.bottom + 1, kFrameColour);
  DrawValueAxis(screen, graph, p, range);
  DrawStationAxis(screen, graph, p, increment);
}

ScaleKeyOutcome ApplyScaleKey(GraphState& graph, float condRange, int scanCode) {
  const bool upDown = scanCode == scan::kAltUp || scanCode == scan::kAltDown ||
                      scanCode == scan::kCtrlUp || scanCode == scan::kCtrlDown;
  const bool pages = scanCode == scan::kAltPgUp || scanCode == scan::kAltPgDn ||
                     scanCode == scan::kCtrlPgUp || scanCode == scan::kCtrlPgDn;
  ScaleKeyOutcome outcome;
  if (upDown && graph.component != 'I') {
    outcome.panel = 1;
  } else if (pages && graph.panels[2].shown) {
    outcome.panel = 2;
  } else {
    return outcome;
  }
  GraphPanel& panel = graph.panels[static_cast<size_t>(outcome.panel)];
  const float s = outcome.panel == 2  ? 2.0f
                  : condRange == 1000 ? 100.0f
                  : condRange == 100  ? 10.0f
                                      : 1.0f;
  // The narrowest span and the outer limits of a panel.
  const float narrowest = outcome.panel == 2 ? 10.0f : 2 * s;
  const float limit = outcome.panel == 2 ? 24.0f : 21 * s;
  float minimum = panel.minimum, maximum = panel.maximum;
  bool refused = false;
  switch (scanCode) {
    case scan::kAltUp:
    case scan::kAltPgUp:
      refused = maximum - minimum <= narrowest;
      minimum += s;
      break;
    case scan::kAltDown:
    case scan::kAltPgDn:
      refused = minimum <= -limit;
      minimum -= s;
      break;
    case scan::kCtrlUp:
    case scan::kCtrlPgUp:
      refused = maximum >= limit;
      maximum += s;
      break;
    default:  // Ctrl+Down, Ctrl+PgDn
      refused = maximum - minimum <= narrowest;
      maximum -= s;
      break;
  }
  if (refused) {
    outcome.kind = ScaleKeyOutcome::Kind::kRefused;
    return outcome;
  }
  SetPanelSpan(panel, minimum, maximum);
  outcome.kind = ScaleKeyOutcome::Kind::kAccepted;
  return outcome;
}

void PlotCurvePoint(Screen& screen, GraphState& graph, int panel, int step, float value,
                    int colour) {
  const GraphPanel& p = graph.panels[static_cast<size_t>(panel)];
  CurveMark& mark = graph.curves[static_cast<size_t>(panel)][static_cast<size_t>(step)];
  const int y = PixelRow(p, value);
  if (!InsidePanel(p, y)) {
    mark.hasPrevious = false;
  } else if (mark.hasPrevious) {
    screen.line(mark.x, mark.y, graph.plotX, y, colour);
  } else {
    screen.pset(graph.plotX, y, colour);
    mark.hasPrevious = true;
  }
  mark.x = graph.plotX;
  mark.y = y;
}

void ScrollPanels(Screen& screen, GraphState& graph, float increment, int stepCount) {
  for (size_t panel = 1; panel <= 2; ++panel) {
    const GraphPanel& p = graph.panels[panel];
    if (!p.shown) continue;
    const PixelBlock block =
        screen.getBlock(kFirstStationColumn + kStationPixels, p.top, kPanelRight, p.bottom);
    screen.putBlock(kFirstStationColumn, p.top, block, PutAction::kPset);
  }
  graph.plotX -= kStationPixels;
  for (size_t panel = 1; panel <= 2; ++panel) {
    for (int step = 1; step <= stepCount; ++step) {
      graph.curves[panel][static_cast<size_t>(step)].x = graph.plotX - kStationPixels;
    }
  }
  graph.windowStart += increment;
  graph.lastAxisStation += increment;
  std::optional<PendingLabel> pending = graph.pendingLabel;
  graph.pendingLabel.reset();
  if (pending) pending->column -= kStationPixels;
  for (size_t panel = 1; panel <= 2; ++panel) {
    const GraphPanel& p = graph.panels[panel];
    if (!p.shown) continue;
    DrawStationMark(screen, graph, p, kLastStationColumn, graph.lastAxisStation, increment);
    if (pending && !graph.pendingLabel &&
        !DrawStationLabel(screen, p, pending->column, pending->station)) {
      graph.pendingLabel = pending;
    }
  }
}

void DrawMarker(Screen& screen, const GraphPanel& panel, int x, int colour) {
  screen.line(x, panel.bottom - 10, x, panel.bottom - 6, colour);
  screen.pset(x - 1, panel.bottom - 7, colour);
  screen.pset(x + 1, panel.bottom - 7, colour);
}

void RedrawCurves(Screen& screen, GraphState& graph, int panel, const SurveySetup& setup,
                  const LoggingCounters& counters) {
  const int plotX = graph.plotX;
  const auto p = static_cast<size_t>(panel);
  for (int step = 1; step <= setup.stepCount; ++step) {
    const auto s = static_cast<size_t>(step);
    const int count = counters.stepCount[s];
    if (count <= 0) continue;
    const int ring = counters.ringIndex[s];
    const int entries = count > kHistoryLength ? kHistoryLength : ring;
    const int first = count > kHistoryLength ? ring % kHistoryLength + 1 : 1;
    graph.curves[p][s].hasPrevious = false;
    for (int i = 0; i < entries; ++i) {
      const int at = (first - 1 + i) % kHistoryLength + 1;
      graph.plotX = kFirstStationColumn + kStationPixels * i;
      PlotCurvePoint(screen, graph, panel, step, graph.history[p][s][static_cast<size_t>(at)],
                     setup.stepColours[p][s]);
    }
  }
  graph.plotX = plotX;
}

void ClearCurveMarks(GraphState& graph) {
  for (auto& panel : graph.curves) {
    for (CurveMark& mark : panel) mark.hasPrevious = false;
  }
}

}  // namespace vel
