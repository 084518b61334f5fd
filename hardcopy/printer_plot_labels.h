#pragma once
// The axis labels of the printer plot, placed once per run: which tic values
// get a label, where it stands and which labels are dropped so that none
// runs off the panel, into another or into the unit text.

#include <string>
#include <vector>

#include "core/plot_settings.h"
#include "hardcopy/printer_plot_geometry.h"

namespace vel {

inline constexpr int kMaxAxisLabels = 25;

struct DotLabel {
  std::string text;  // at most 6 characters
  int position = 0;  // first column (horizontal axis) or top row (vertical)
};

/// The values of an axis's tics or labels: 0 up by `tic` to `maximum`, then
/// 0 down to `minimum` when that is negative; only values not below
/// `minimum`; at most `limit` of them.
std::vector<float> TicValues(float tic, float maximum, float minimum, int limit);

/// The label text of a tic value: the trimmed number text, at most 6 characters.
std::string DotLabelText(float value);

/// The labels of the horizontal axis; raises geometry.panelRows so they fit.
std::vector<DotLabel> HorizontalLabels(const ScreenPlotSettings& plot, char labelsPosition,
                                       DotPlotGeometry& geometry);

/// The labels of one vertical axis (top rows); raises panelRows so they fit.
std::vector<DotLabel> placeVerticalLabels(float largeTic, float maximum, float minimum, float scale,
                                          char labelsPosition, int bottomRow, int axisRow,
                                          int& panelRows);

/// The row of the horizontal-axis labels' top.
int HorizontalLabelRow(char labelsPosition, int axisRow);

}  // namespace vel
