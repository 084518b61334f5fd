/*
 * Draws the plot screen from the panel layout, the store and the plot settings. DrawPlotScreen
 * sets the graphics mode and the scales, which must be known before DrawPanels places anything.
 * DrawPanels goes through the panels twice, first to plan the value labels, then to draw curves,
 * axes and frame of each. Panels are placed by slot, not by number, so hidden or empty ones leave
 * no gap.
 */
#include "plot/plot_drawing.h"

#include <algorithm>

#include "plot/curve_attributes.h"
#include "plot/draw_curve.h"
#include "plot/function_key_line.h"
#include "plot/plot_axes.h"

namespace vel {
namespace {

constexpr int kAxisColour = colour::kLightGrey;
constexpr int kForegroundOnly = 99;

bool LinePlotted(const ScreenPlotSettings& s, const ProfileLine& line) {
  if (s.plotMode != DipoleMode::kBoth && line.mode != Letter(s.plotMode)) return false;
  if (s.plotOrientations != Orientations::kBoth && line.orientation != Letter(s.plotOrientations))
    return false;
  return true;
}

// The attributes are set before pattern and colour are read from the curve tables. The component's
// minimum lies on the box's bottom row with the same scale as its value axis, so curve and tics
// line up.
void DrawComponent(Vel72k& program, const PlotScreen& plot, PanelBox box, const CurvePoints& points,
                   int component) {
  const int line = points.line();
  SetCurveAttributes(program, line, component);
  const bool conductivity = component == curve_component::kConductivity;
  CurveRequest request;
  request.line = line;
  // Two codings of the component are in use: `component` indexes the curve tables, while the
  // request takes a curve_values constant.
  request.component = conductivity ? curve_values::kConductivity : curve_values::kInphase;
  request.xScale = plot.xScale;
  request.yScale = conductivity ? plot.condScale : plot.inphaseScale;
  request.baseValue = conductivity ? program.plot.condMin : program.plot.inphaseMin;
  request.baseRow = box.bottom;
  request.pattern = program.curves.lineStyle[line][component];
  request.colour = program.curves.lineColour[line][component];
  request.markers = program.plot.plotMarkers;
  request.gapMode = program.settings.gapMode;
  DrawCurve(program, request, points);
}

}  // namespace

void DrawLineCurves(Vel72k& program, const PlotScreen& plot, PanelBox box, int line,
                    CurvePoints& points) {
  const ScreenPlotSettings& s = program.plot;
  const ProfileLine& profile = program.store.lines[line];
  if (!LinePlotted(s, profile)) return;
  const bool inphase = s.plotComponents != Components::kConductivity && profile.component != 'Q';
  const bool conductivity = s.plotComponents != Components::kInphase && profile.component != 'I';
  if (!inphase && !conductivity) return;
  points.Read(program.store, line);
  if (inphase) DrawComponent(program, plot, box, points, curve_component::kInphase);
  if (conductivity) DrawComponent(program, plot, box, points, curve_component::kConductivity);
}

void DrawPanels(Vel72k& program, const PlotScreen& plot) {
  const int panels = std::clamp<int>(program.panels.panelTotal, 0, kMaxLines);
  const int lines = std::clamp<int>(program.store.profileCount, 0, kMaxLines);
  // Must accept the same panels as the drawing pass below, or the planned labels would belong to
  // other slots. Hidden members, at -1, do not count.
  const auto used = [&](int panel) {
    const auto& members = program.panels.panelLines[panel];
    for (int line = 1; line <= lines; ++line)
      if (members[line] >= 1) return true;
    return false;
  };
  // The labels first, so that those the next panels print over are left out.
  LabelPlan plan;
  for (int panel = 1, slot = 0; panel <= panels; ++panel)
    if (used(panel)) PlanValueAxes(program, plot, PanelInSlot(plot, slot++), plan);
  plan.Finish();
  int slot = 0;
  CurvePoints points;  // one buffer for every line
  for (int panel = 1; panel <= panels; ++panel) {
    const auto& members = program.panels.panelLines[panel];
    std::optional<PanelBox> box;
    for (int line = 1; line <= lines; ++line) {
      if (members[line] < 1) continue;
      // The slot is taken at the first shown member, even if that line's mode is not plotted; such
      // a panel still gets axes and a frame.
      if (!box) box = PanelInSlot(plot, slot++);
      DrawLineCurves(program, plot, *box, line, points);
    }
    if (!box) continue;
    program.kit.SetTextColour(kAxisColour, kForegroundOnly);
    const int colour = program.platform.screen.foreground();
    // `slot` has already moved on, so 1 means the first panel drawn, whatever its number. With
    // panel 1 hidden, panel 2 carries the station labels.
    DrawStationAxis(program, plot, *box, colour, slot == 1);
    DrawValueAxes(program, plot, *box, colour, &plan);
    DrawPanelFrame(program, *box, colour);
  }
}

std::optional<PlotScreen> DrawPlotScreen(Vel72k& program) {
  Screen& screen = program.platform.screen;
  // Text mode comes first so that the message box below has a text screen to appear on. An unknown
  // mode is never passed to setMode.
  screen.setMode(screen_mode::kText);
  const int mode = program.settings.display.screenMode;
  std::optional<PlotScreen> plot = PlotScreenOfMode(mode);
  if (!plot || !screen.setMode(mode)) {
    program.kit.ShowMessageBox(1, "NO GRAPHIC MODE", "", 20, 10);
    return std::nullopt;
  }
  screen.setTextRows(plot->textRows);
  SetPanelScales(*plot, program.plot, program.panels.panelCount);
  DrawPanels(program, *plot);
  ShowFunctionKeyLine(program);
  return plot;
}

}  // namespace vel
