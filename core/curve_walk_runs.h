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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The column of one point from the plot's left edge, as PixelOf gives it,
// or kNotPlain for a point with a flag, outside the stations drawn or where
// the column is not finite. The clamp keeps the value inside int32 (and
// kNotPlain out of its reach).
inline int32_t ColumnOf(const DataPoint& point, StationPair pair, float lengthMin, float xScale) {
  const float station = point.station;
  const double xReal = (static_cast<double>(station) - lengthMin) * xScale;
  const bool plain = (point.flags == point_flag::kPlain) & (station >= pair.from) &
                     (station <= pair.to) &
                     (std::fabs(xReal) <= std::numeric_limits<double>::max());
  double v = plain ? xReal : 0.0;
  v = v < -kFarPixel ? -kFarPixel : v;
  v = v > kFarPixel ? kFarPixel : v;
  const auto column = static_cast<int32_t>(RoundedWhole(v));
  return plain ? column : kNotPlain;
}

// The row of one point as the step gives it (the base row less the rounded
// offset), or kNotPlain for a missing reading, one not near the panel or
// one whose column is kNotPlain: the lean pass looks at the rows alone.
// Rows near the panel lie within kFarRow of the base row: the subtraction
// of two whole doubles below 2^53 is exact, so it equals the step's
// integer one.
inline int32_t RowOf(float value, int32_t column, double base, float baseValue, float yScale) {
  const double offset = (static_cast<double>(value) - baseValue) * yScale;
  const bool plain =
      (column != kNotPlain) & (value <= kMissingAbove) & (std::fabs(base - offset) < kFarRow);
  const double near = plain ? offset : 0.0;
  const double row = base - RoundedWhole(near);
  return plain ? static_cast<int32_t>(row) : kNotPlain;
}

#if defined(__SSE2__)
// Two points at once in the two lanes of SSE2 (every x86-64 has it): the
// same operations on doubles as ColumnOf and RowOf, lane by lane, so the
// same results (a float's comparison is the same on its exact double).
inline __m128i PlainOr(__m128d plain, __m128i lanes) {
  // The lanes' masks from 64 to 32 bits, then plain ? lanes : kNotPlain.
  const __m128i mask = _mm_shuffle_epi32(_mm_castpd_si128(plain), _MM_SHUFFLE(3, 3, 2, 0));
  return _mm_or_si128(_mm_and_si128(mask, lanes),
                      _mm_andnot_si128(mask, _mm_set1_epi32(kNotPlain)));
}
inline __m128d AbsOf(__m128d v) {
  return _mm_and_pd(v, _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF)));
}

inline void ColumnsOfTwo(const DataPoint* p, __m128d from, __m128d to, __m128d lengthMin,
                         __m128d xScale, int32_t* columns) {
  const __m128d station = _mm_set_pd(p[1].station, p[0].station);
  const __m128d xReal = _mm_mul_pd(_mm_sub_pd(station, lengthMin), xScale);
  const __m128d unflagged = _mm_castsi128_pd(_mm_set_epi64x(
      -static_cast<long long>(p[1].flags == 0), -static_cast<long long>(p[0].flags == 0)));
  const __m128d finite =
      _mm_cmple_pd(AbsOf(xReal), _mm_set1_pd(std::numeric_limits<double>::max()));
  const __m128d plain =
      _mm_and_pd(_mm_and_pd(unflagged, finite),
                 _mm_and_pd(_mm_cmpge_pd(station, from), _mm_cmple_pd(station, to)));
  __m128d v = _mm_and_pd(plain, xReal);
  v = _mm_min_pd(_mm_max_pd(v, _mm_set1_pd(-kFarPixel)), _mm_set1_pd(kFarPixel));
  const __m128d shift = _mm_set1_pd(kRoundingShift);
  const __m128i column = _mm_cvttpd_epi32(_mm_sub_pd(_mm_add_pd(v, shift), shift));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(columns), PlainOr(plain, column));
}

inline void RowsOfTwo(__m128d value, const int32_t* columns, __m128d base, __m128d baseValue,
                      __m128d yScale, int32_t* rows) {
  const __m128d offset = _mm_mul_pd(_mm_sub_pd(value, baseValue), yScale);
  const __m128i columnPair = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(columns));
  const __m128i notPlain = _mm_shuffle_epi32(_mm_cmpeq_epi32(columnPair, _mm_set1_epi32(kNotPlain)),
                                             _MM_SHUFFLE(1, 1, 0, 0));
  const __m128d near = _mm_cmplt_pd(AbsOf(_mm_sub_pd(base, offset)), _mm_set1_pd(kFarRow));
  const __m128d present = _mm_cmple_pd(value, _mm_set1_pd(kMissingAbove));
  const __m128d plain = _mm_andnot_pd(_mm_castsi128_pd(notPlain), _mm_and_pd(near, present));
  const __m128d shift = _mm_set1_pd(kRoundingShift);
  const __m128d rounded = _mm_sub_pd(_mm_add_pd(_mm_and_pd(plain, offset), shift), shift);
  const __m128i row = _mm_cvttpd_epi32(_mm_sub_pd(base, rounded));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(rows), PlainOr(plain, row));
}
#endif

inline void ColumnsOf(std::span<const DataPoint> points, StationPair pair, float lengthMin,
                      float xScale, int32_t* columns) {
  const size_t n = points.size();
  size_t i = 0;
#if defined(__SSE2__)
  const __m128d from = _mm_set1_pd(pair.from), to = _mm_set1_pd(pair.to);
  const __m128d min = _mm_set1_pd(lengthMin), scale = _mm_set1_pd(xScale);
  for (; i + 2 <= n; i += 2) ColumnsOfTwo(&points[i], from, to, min, scale, columns + i);
#endif
  for (; i < n; ++i) columns[i] = ColumnOf(points[i], pair, lengthMin, xScale);
}

template <class ValueOf>
void RowsOf(std::span<const DataPoint> points, const int32_t* columns, int firstIndex,
            ValueOf valueOf, double base, float baseValue, float yScale, int32_t* rows) {
  const size_t n = points.size();
  size_t i = 0;
#if defined(__SSE2__)
  const __m128d baseRow = _mm_set1_pd(base), baseOf = _mm_set1_pd(baseValue);
  const __m128d scale = _mm_set1_pd(yScale);
  for (; i + 2 <= n; i += 2) {
    const int index = firstIndex + static_cast<int>(i);
    const __m128d value = _mm_set_pd(valueOf(index + 1, points[i + 1]), valueOf(index, points[i]));
    RowsOfTwo(value, columns + i, baseRow, baseOf, scale, rows + i);
  }
#endif
  for (; i < n; ++i) {
    const float value = valueOf(firstIndex + static_cast<int>(i), points[i]);
    rows[i] = RowOf(value, columns[i], base, baseValue, yScale);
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
