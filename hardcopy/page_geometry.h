#pragma once
// Where a hardcopy puts the plot on its page: the plot's edges, the panel
// slots and the scales, in plotter units (1016 per inch), y upwards from
// the page's bottom edge. The hardcopies share it so their panels stand
// alike.

#include "core/plot_settings.h"

namespace vel {

inline constexpr float kUnitsPerInch = 1016.0f;
inline constexpr float kUnitsPerCm = 400.0f;  // for character sizes
/// The plot's top edge is measured down from here.
inline constexpr float kPageTopUnits = 7650.0f;

/// The page layout a hardcopy's settings give, in inches.
struct PageLayout {
  float width = 0, height = 0;
  float panelHeight = 0, gap = 0;
  float leftMargin = 0, topMargin = 0;
};

struct PageGeometry {
  float xL = 0, xR = 0;  // left and right edge of the plot
  float yT = 0, yB = 0;  // top and bottom edge
  float panel = 0;       // P: the height of one panel
  float gap = 0;         // G: the gap below each panel
  float sx = 0;          // units per station unit
  float syC = 0;         // units per mS/m
  float syI = 0;         // units per ppt

  /// The bottom and top of panel slot k (1 for the topmost).
  float SlotBottom(int k) const { return yT - k * panel - (k - 1) * gap; }
  float SlotTop(int k) const { return SlotBottom(k) + panel; }
};

PageGeometry PageGeometryOf(const PageLayout& layout, const ScreenPlotSettings& plot);

}  // namespace vel
