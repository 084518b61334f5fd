#include "plot/line_shade.h"

#include <algorithm>
#include <vector>

#include "plot/curve_attributes.h"
#include "plot/draw_curve.h"
#include "plot/plot_screen.h"

namespace vel {
namespace {

bool LinePlotted(const ScreenPlotSettings& s, const ProfileLine& line) {
  if (s.plotMode != DipoleMode::kBoth && line.mode != Letter(s.plotMode)) return false;
  return s.plotOrientations == Orientations::kBoth ||
         line.orientation == Letter(s.plotOrientations);
}

int ShadeColour(int colour, CurveShade shade) {
  if (shade == CurveShade::kWiped) return colour::kBlack;
  return shade == CurveShade::kBright ? BrightColour(colour) : colour;
}

void DrawComponent(Vel72k& program, const PlotGeometry& geometry, int line, int component,
                   int baseRow, CurveShade shade) {
  const bool conductivity = component == curve_component::kConductivity;
  const auto l = static_cast<size_t>(line);
  const auto c = static_cast<size_t>(component);
  CurveRequest request;
  request.line = line;
  request.component = conductivity ? curve_values::kConductivity : curve_values::kInphase;
  request.xScale = geometry.xScale;
  request.yScale = conductivity ? geometry.condScale : geometry.inphaseScale;
  request.baseValue = conductivity ? program.plot.condMin : program.plot.inphaseMin;
  request.baseRow = baseRow;
  request.pattern = program.curves.lineStyle[l][c];
  request.colour = ShadeColour(program.curves.lineColour[l][c], shade);
  request.markers = geometry.markers;
  request.gapMode = program.settings.gapMode;
  DrawCurve(program, request);
}

// The bottom rows of the panel slots holding `line`: slots are counted over
// the panels with a member, as the plot stacks them.
std::vector<int> BaseRowsOf(const Vel72k& program, const PlotGeometry& geometry, int line) {
  const int panels = std::clamp<int>(program.panels.panelTotal, 0, kMaxLines);
  const int lines = std::clamp<int>(program.store.profileCount, 0, kMaxLines);
  std::vector<int> rows;
  int slot = 0;
  for (int panel = 1; panel <= panels; ++panel) {
    const auto& members = program.panels.panelLines[static_cast<size_t>(panel)];
    const auto first = members.begin() + 1;
    if (std::none_of(first, first + lines, [](int8_t entry) { return entry >= 1; })) continue;
    if (members[static_cast<size_t>(line)] >= 1) {
      rows.push_back(slot * geometry.panelPitch + kPanelsTop + geometry.panelPitch - 2);
    }
    ++slot;
  }
  return rows;
}

}  // namespace

int BrightColour(int colour) {
  return colour >= 0 && colour < 8 ? colour + 8 : colour;
}

void DrawLineShaded(Vel72k& program, const PlotGeometry& geometry, int line, CurveShade shade) {
  if (line < 1 || line > std::min<int>(program.store.profileCount, kMaxLines)) return;
  const ScreenPlotSettings& s = program.plot;
  const ProfileLine& profile = program.store.lines[static_cast<size_t>(line)];
  if (!LinePlotted(s, profile)) return;
  for (int baseRow : BaseRowsOf(program, geometry, line)) {
    if (s.plotComponents != Components::kConductivity && profile.component != 'Q')
      DrawComponent(program, geometry, line, curve_component::kInphase, baseRow, shade);
    if (s.plotComponents != Components::kInphase && profile.component != 'I')
      DrawComponent(program, geometry, line, curve_component::kConductivity, baseRow, shade);
  }
}

}  // namespace vel
