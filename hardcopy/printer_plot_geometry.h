#pragma once
// Where the printer plot's panel lies in dots: 120 per inch across (columns
// from 1 at the paper's left edge), 72 per inch down (rows from 1 at the
// panel's top edge), and the scales that turn stations and values into them.

#include <cstdint>

#include "core/plot_settings.h"
#include "hardcopy/printer_plot_settings.h"

namespace vel {

struct DotPlotGeometry {
  int lineDots = 0;         // a full printer line
  int left = 0, right = 0;  // the panel's side edges; inner columns between
  int lineLength = 0;       // columns sent for every band
  int labelLeftLimit = 1;
  float sx = 0;                                // dots per station unit
  float sC = 0, sI = 0;                        // inches per value unit
  bool conductivity = false, inphase = false;  // the components drawn
  int axisRow = 1, bottomRow = 1, panelRows = 1;

  /// The column of station `station`.
  int ColumnOf(float station, float lengthMin) const;
  /// The row of `value` of a component with maximum `maximum` and scale `scale`.
  static int RowOf(float value, float maximum, float scale);
  /// The primary component's scale (conductivity, or inphase alone).
  float PrimaryScale() const { return conductivity ? sC : sI; }
};

/// The geometry of the current settings (labels not yet placed).
DotPlotGeometry ComputeDotPlotGeometry(const PrinterPlotSettings& settings,
                                       const ScreenPlotSettings& plot);

/// A rounded dot position, clamped far enough inside the int range that
/// sums of positions cannot overflow.
int DotPosition(double value);

}  // namespace vel
