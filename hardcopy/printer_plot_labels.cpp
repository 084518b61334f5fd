/*
 * Turns tic spacings into the label texts and dot positions of the plot's axes. TicValues lists
 * the values from 0 outwards; both placing functions cut each one to its text, ask the geometry
 * for its column or row, then shift or drop what does not fit. The geometry's scales, edges and
 * axis row must therefore be set first, while the panel row count is raised here.
 */
#include "hardcopy/printer_plot_labels.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/number_text.h"

namespace vel {
namespace {

bool OutsideBelow(char position) {
  return position == 'O' || position == 'H';
}

// The values k x step for k = first, first + 1, ... while they stay within
// `bound`, appended to `values` up to `limit`. The first k is computed, not
// walked to, so a tiny step far from 0 costs no long walk.
void AppendSteps(std::vector<float>& values, float step, float bound, float minimum, int limit) {
  const double magnitude = std::fabs(static_cast<double>(step));
  // Upwards from 0, or the first step past 0 downwards (0 is taken upwards).
  const double skip = step > 0 ? static_cast<double>(minimum) : -static_cast<double>(bound);
  // With step 0.5 and minimum 2.2 this is ceil(4.4) = 5, so the values start at 2.5; with step -10
  // and bound -25 it is 3, so they start at -30.
  const double first = std::max(step > 0 ? 0.0 : 1.0, std::ceil(skip / magnitude));
  for (double k = first; static_cast<int>(values.size()) < limit; ++k) {
    const float value = static_cast<float>(k * step);
    if (step > 0 ? value > bound : value < minimum) break;
    // The value is rounded to float after k was computed in double, so the first one can land just
    // outside the range; it is skipped without ending the loop.
    if (value >= minimum && (step > 0 || value <= bound)) values.push_back(value);
  }
}

}  // namespace

std::vector<float> TicValues(float tic, float maximum, float minimum, int limit) {
  std::vector<float> values;
  // Written as a negated test so that NaN also lands here and leaves at most the value 0.
  if (!(tic > 0) || !std::isfinite(tic)) {
    if (minimum <= 0 && 0 <= maximum && limit > 0) values.push_back(0);
    return values;
  }
  AppendSteps(values, tic, maximum, minimum, limit);
  // `limit` counts the upward values too, so the downward ones get only the room that is left.
  if (minimum < 0) AppendSteps(values, -tic, maximum, minimum, limit);
  return values;
}

std::string DotLabelText(float value) {
  return TrimmedNumberText(value).substr(0, 6);
}

int HorizontalLabelRow(char labelsPosition, int axisRow) {
  return OutsideBelow(labelsPosition) ? axisRow + 2 : axisRow - 10;
}

std::vector<DotLabel> HorizontalLabels(const ScreenPlotSettings& plot, char labelsPosition,
                                       DotPlotGeometry& g) {
  std::vector<DotLabel> labels;
  const int labelRow = HorizontalLabelRow(labelsPosition, g.axisRow);
  for (float value :
       TicValues(plot.lengthTicLarge, plot.lengthMax, plot.lengthMin, kMaxAxisLabels)) {
    DotLabel label{DotLabelText(value), 0};
    const int length = static_cast<int>(label.text.size());
    const int column = g.ColumnOf(value, plot.lengthMin);
    // A character is 6 dots wide, so 3 dots per character centre the text: "-10" starts 9 columns
    // left of its tic.
    label.position = labelsPosition == 'O' ? column - 3 * length : column;
    if (label.position < g.labelLeftLimit || label.position + 6 * length > g.lineLength) continue;
    // With the axis above the panel's bottom row the labels stand inside the panel and are moved
    // clear of its side edges.
    if (g.axisRow < g.bottomRow) {
      if (label.position <= g.left) label.position = g.left + 5;
      if (label.position + 6 * length > g.right - 1) label.position = g.right - 1 - 6 * length - 4;
    }
    // Texts cut to 6 characters can coincide; one equal to the first kept label is dropped.
    if (!labels.empty() && label.text == labels.front().text) continue;
    labels.push_back(label);
  }
  g.panelRows = std::max(g.panelRows, labelRow + 6);
  return labels;
}

namespace {

// Where a vertical-axis label goes, nullopt when it is dropped (the rules
// of placeVerticalLabels); `previousTop` is the top row of the last kept one.
std::optional<int> VerticalLabelTop(int ticRow, int previousTop, char labelsPosition, int bottomRow,
                                    int axisRow) {
  int top = ticRow - 3;
  if (top < 1) {
    top = 1;
    // A label moved down to row 1 needs the last kept one to start at row 7 or lower. previousTop
    // is 0 before the first, so a first label here is dropped.
    if (previousTop - top < 6) return std::nullopt;
  }
  if (top + 5 > bottomRow) {
    top = bottomRow - 6;
    if (previousTop + 6 >= top) return std::nullopt;
  }
  const bool inside = labelsPosition == 'I' || labelsPosition == 'H';
  // With the axis at row 50 this catches tops 45 to 56: 'I' drops the label, 'H' lifts it to row
  // 42.
  if (inside && top > axisRow - 6 && top <= axisRow + 6) {
    if (labelsPosition == 'I') return std::nullopt;
    top = axisRow - 8;
  }
  if (inside && top <= 8) return std::nullopt;
  return top;
}

}  // namespace

std::vector<DotLabel> placeVerticalLabels(float largeTic, float maximum, float minimum, float scale,
                                          char labelsPosition, int bottomRow, int axisRow,
                                          int& panelRows) {
  std::vector<DotLabel> labels;
  std::string firstText;
  int previousTop = 0;
  const std::vector<float> values = TicValues(largeTic, maximum, minimum, kMaxAxisLabels);
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string text = DotLabelText(values[i]);
    if (i == 0) firstText = text;
    // The comparison is with the first value's text even when that label itself was dropped.
    if (i > 0 && text == firstText) continue;
    const int ticRow = DotPlotGeometry::RowOf(values[i], maximum, scale);
    const std::optional<int> top =
        VerticalLabelTop(ticRow, previousTop, labelsPosition, bottomRow, axisRow);
    if (!top) continue;
    labels.push_back({text, *top});
    previousTop = *top;
    panelRows = std::max(panelRows, *top + 6);
  }
  return labels;
}

}  // namespace vel
