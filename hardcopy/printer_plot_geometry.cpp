/*
 * Converts the plot's inches and data units into printer dots, 120 to the inch across and 72 down.
 * ComputeDotPlotGeometry works from the paper inwards: first the frame columns, then the scales,
 * then the rows that need those scales.
 */
#include "hardcopy/printer_plot_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"

namespace vel {

int DotPosition(double value) {
  constexpr double kLimit = 1e6;
  // NaN would pass through the clamp, and converting it to int is undefined, so it is caught
  // first; the limit keeps other values within int.
  if (std::isnan(value)) return 0;
  return static_cast<int>(RoundHalfEven(std::clamp(value, -kLimit, kLimit)));
}

int DotPlotGeometry::ColumnOf(float station, float lengthMin) const {
  return DotPosition(static_cast<float>(left) + (station - lengthMin) * sx);
}

int DotPlotGeometry::RowOf(float value, float maximum, float scale) {
  // DrawCurves applies the same formula to its sampled values, so the two have to change together
  // or curves and tics drift apart.
  return DotPosition((maximum - value) * scale * 72.0f) + 1;
}

namespace {

float ScaleOf(float extent, float panelHeight) {
  // An empty or reversed range gets scale 0, which puts its values on row 1 and avoids a division
  // by zero.
  return extent > 0 ? panelHeight / extent : 0.0f;
}

}  // namespace

DotPlotGeometry ComputeDotPlotGeometry(const PrinterPlotSettings& s,
                                       const ScreenPlotSettings& plot) {
  DotPlotGeometry g;
  g.lineDots = 120 * std::clamp<int>(s.paperWidth, 1, kMaxPaperWidth);
  g.left = DotPosition(120.0f * s.leftMargin) + 1;
  // Paper of 8 inches, a left margin of 1 and a width of 6 give left 121 and right 841 out of 960
  // dots; a wider plot is cut at the paper's edge.
  g.right = std::min(g.left + DotPosition(120.0f * s.width), g.lineDots);
  g.lineLength = std::min(g.right + 38, g.lineDots);
  g.labelLeftLimit = std::max(g.left - 38, 1);
  const float length = plot.lengthMax - plot.lengthMin;
  g.sx = length > 0 ? 120.0f * s.width / length : 0.0f;
  g.conductivity = plot.plotComponents != Components::kInphase;
  g.inphase = plot.plotComponents != Components::kConductivity;
  if (g.conductivity) g.sC = ScaleOf(plot.condMax - plot.condMin, s.panelHeight);
  if (g.inphase) g.sI = ScaleOf(plot.inphaseMax - plot.inphaseMin, s.panelHeight);
  // With both components plotted, the axis and bottom rows follow conductivity.
  const float maximum = g.conductivity ? plot.condMax : plot.inphaseMax;
  const float minimum = g.conductivity ? plot.condMin : plot.inphaseMin;
  g.axisRow = DotPlotGeometry::RowOf(s.axisLevel, maximum, g.PrimaryScale());
  g.bottomRow = DotPlotGeometry::RowOf(minimum, maximum, g.PrimaryScale());
  g.panelRows = DotPosition(s.panelHeight * 72.0f) + 1;
  // An axis level far off the panel would feed paper for minutes: the axis
  // stays within ten inches below the panel.
  g.axisRow = std::clamp(g.axisRow, -72, std::max(g.panelRows, g.bottomRow) + 720);
  if (!g.conductivity) g.panelRows = std::max({g.panelRows, g.bottomRow, g.axisRow});
  return g;
}

}  // namespace vel
