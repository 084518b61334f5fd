#include "hardcopy/page_geometry.h"

namespace vel {

PageGeometry PageGeometryOf(const PageLayout& layout, const ScreenPlotSettings& plot) {
  PageGeometry g;
  g.xL = layout.leftMargin * kUnitsPerInch;
  g.yT = kPageTopUnits - layout.topMargin * kUnitsPerInch;
  g.xR = layout.width * kUnitsPerInch + g.xL;
  g.yB = g.yT - layout.height * kUnitsPerInch;
  g.panel = layout.panelHeight * kUnitsPerInch;
  g.gap = layout.gap * kUnitsPerInch;
  // The screen plot's checks make every range wider than 0 before a
  // hardcopy is asked for; a range of 0 would still give a scale of 0 here
  // rather than an infinite one.
  auto scale = [](float span, float range) { return range != 0 ? span / range : 0.0f; };
  g.sx = scale(layout.width * kUnitsPerInch, plot.lengthMax - plot.lengthMin);
  g.syC = scale(g.panel, plot.condMax - plot.condMin);
  g.syI = scale(g.panel, plot.inphaseMax - plot.inphaseMin);
  return g;
}

}  // namespace vel
