#pragma once
// The curve walk in runs, for a pen that takes lines straight into its run
// of pixels (the screen's): all the points' columns and rows are worked out
// first, in loops without branches, then a lean pass takes the long
// stretches of plain readings (no flag, inside the drawn stations, not
// missing, near the panel) as lines appended to the pen's run and hands
// every other point to the walk's own step. Each column and row is the one
// the point-by-point walk gives: the same double operations in the same
// order, the same rounding.

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/curve_walk_with.h"

namespace vel {

/// What the columns were worked out for: the read of the points and the
/// numbers they depend on (bit for bit), so a line's second curve takes
/// the columns of its first.
struct CurveColumnsKey {
  unsigned long long readNumber = 0;  // 0: none
  size_t points = 0;
  uint32_t from = 0, to = 0, lengthMin = 0, xScale = 0;
  bool operator==(const CurveColumnsKey&) const = default;
};

/// The columns and rows of one curve's points, kept from curve to curve so
/// that no buffer is made for each.
struct CurveRunBuffers {
  std::vector<int32_t> columns;
  std::vector<int32_t> rows;
  CurveColumnsKey columnsKey;
};

namespace curve_walk_detail {

// A column or row the lean pass does not take: the point goes to the step.
inline constexpr int32_t kNotPlain = std::numeric_limits<int32_t>::min();

// The column of each point from the plot's left edge, as PixelOf gives it,
// or kNotPlain for a point with a flag, outside the stations drawn or where
// the column is not finite. The clamp keeps the value inside int32 (and
// kNotPlain out of its reach).
inline void ColumnsOf(std::span<const DataPoint> points, StationPair pair, float lengthMin,
                      float xScale, int32_t* columns) {
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    const float station = points[i].station;
    const double xReal = (static_cast<double>(station) - lengthMin) * xScale;
    const bool plain = (points[i].flags == point_flag::kPlain) & (station >= pair.from) &
                       (station <= pair.to) &
                       (std::fabs(xReal) <= std::numeric_limits<double>::max());
    double v = plain ? xReal : 0.0;
    v = v < -kFarPixel ? -kFarPixel : v;
    v = v > kFarPixel ? kFarPixel : v;
    const auto column = static_cast<int32_t>((v + kRoundingShift) - kRoundingShift);
    columns[i] = plain ? column : kNotPlain;
  }
}

// The row of each point as the step gives it (the base row less the rounded
// offset), or kNotPlain for a missing reading, one not near the panel or
// one whose column is kNotPlain: the lean pass looks at the rows alone.
// Rows near the panel lie within kFarRow of the base row: the subtraction
// of two whole doubles below 2^53 is exact, so it equals the step's
// integer one.
template <class ValueOf>
void RowsOf(std::span<const DataPoint> points, const int32_t* columns, int firstIndex,
            ValueOf valueOf, double base, float baseValue, float yScale, int32_t* rows) {
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    const float value = valueOf(firstIndex + static_cast<int>(i), points[i]);
    const double offset = (static_cast<double>(value) - baseValue) * yScale;
    const bool plain =
        (columns[i] != kNotPlain) & (value <= kMissingAbove) & (std::fabs(base - offset) < kFarRow);
    const double near = plain ? offset : 0.0;
    const double row = base - ((near + kRoundingShift) - kRoundingShift);
    rows[i] = plain ? static_cast<int32_t>(row) : kNotPlain;
  }
}

// The pen this walk needs besides DotAt/LineTo/Stroke: LinesTail(most)
// gives room for `most` more points of the current run (starting the run at
// the pen's place if there is none), LinesAdded(count, last) takes `count`
// of them, the pen now at `last`.
template <class Pen, class ValueOf>
void WalkRuns(const CurvePoints& points, const ScreenPlotSettings& plot,
              const CurveRequest& request, long long leftPixel, Pen& pen, ValueOf valueOf,
              CurveRunBuffers& buffers) {
  PointWalker<Pen, ValueOf> walker(plot, request, leftPixel, pen, valueOf);
  const std::span<const DataPoint> all = points.points();
  const size_t n = all.size();
  if (buffers.columns.size() < n) {
    buffers.columns.resize(n);
    buffers.columnsKey = {};
  }
  if (buffers.rows.size() < n) buffers.rows.resize(n);
  int32_t* const columns = buffers.columns.data();
  int32_t* const rows = buffers.rows.data();
  const StationPair pair = walker.pair();
  const CurveColumnsKey key{points.readNumber(),
                            n,
                            std::bit_cast<uint32_t>(pair.from),
                            std::bit_cast<uint32_t>(pair.to),
                            std::bit_cast<uint32_t>(plot.lengthMin),
                            std::bit_cast<uint32_t>(request.xScale)};
  if (key.readNumber == 0 || !(buffers.columnsKey == key)) {
    ColumnsOf(all, pair, plot.lengthMin, request.xScale, columns);
    buffers.columnsKey = key;
  }
  RowsOf(all, columns, points.firstIndex(), valueOf, request.baseRow, request.baseValue,
         request.yScale, rows);
  const DataPoint* const data = all.data();
  size_t i = 0;
  while (i < n) {
    if (walker.LinesGoOn()) {
      auto* const out = pen.LinesTail(n - i);
      size_t k = i;
      while (k < n && rows[k] != kNotPlain) {
        out[k - i] = {columns[k] + leftPixel, rows[k]};
        ++k;
      }
      if (k > i) {
        const Pixel last{columns[k - 1] + leftPixel, rows[k - 1]};
        pen.LinesAdded(k - i, last);
        walker.LinesDrawn(last, k - i >= 2 ? data[k - 2].station : 0, data[k - 1].station,
                          static_cast<int>(k - i));
        i = k;
        if (i == n) break;
      }
    }
    walker.Step(points.firstIndex() + static_cast<int>(i), data[i]);
    ++i;
  }
  walker.Finish();
}

}  // namespace curve_walk_detail

/// WalkCurveWith for a pen with a run of pixels (see WalkRuns above): the
/// same calls of DotAt and Stroke, and the same lines, as WalkCurveWith.
template <class Pen>
void WalkCurveInRuns(const CurvePoints& points, const ScreenPlotSettings& plot,
                     const CurveRequest& request, long long leftPixel, Pen& pen,
                     CurveRunBuffers& buffers) {
  using namespace curve_walk_detail;
  switch (request.component) {
    case curve_values::kConductivity:
      return WalkRuns(points, plot, request, leftPixel, pen, ConductivityOf{}, buffers);
    case curve_values::kInphase:
      return WalkRuns(points, plot, request, leftPixel, pen, InphaseOf{}, buffers);
    default:
      return WalkRuns(points, plot, request, leftPixel, pen, ArrayValueOf{request.values}, buffers);
  }
}

}  // namespace vel
