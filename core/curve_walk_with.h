#pragma once
// The curve walk for any pen type: WalkCurve runs it with the virtual
// CurvePen; a pen of a final class (the screen's) gets its calls inlined,
// as the walk calls it once or twice for every point of the curve.

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "core/curve_points.h"
#include "core/curve_walk.h"

namespace vel {
namespace curve_walk_detail {

// A point whose row would lie this far out is left out (the pen is kept).
inline constexpr double kFarRow = 31000;
// Pixel positions are clamped far outside the screen before rounding, so an
// absurd station or value can never overflow the integer conversion.
inline constexpr double kFarPixel = 1e9;

struct StationPair {
  float from = 0;
  float to = 0;
  bool Holds(float station) const { return station >= from && station <= to; }
};

inline StationPair ClippedPair(const ScreenPlotSettings& settings, float a, float b) {
  if (a == b) return {settings.lengthMin, settings.lengthMax};
  if (a > b) std::swap(a, b);
  return {std::max(a, settings.lengthMin), std::min(b, settings.lengthMax)};
}

// Rounds halves to even, as the plot's integer pixels always did: the default
// floating-point rounding mode does exactly that, and this runs twice a point.
// Adding and taking away 1.5 * 2^52 rounds to a whole number in that mode
// (exact for |v| < 2^51, so within kFarPixel), without a library call.
inline constexpr double kRoundingShift = 6755399441055744.0;  // 1.5 * 2^52
inline long long PixelOf(double v) {
  // The clamp in two selections, which compile to min/max without a branch.
  v = v < -kFarPixel ? -kFarPixel : v;
  v = v > kFarPixel ? kFarPixel : v;
  const double shifted = v + kRoundingShift;
  return static_cast<long long>(shifted - kRoundingShift);
}
// The same for a value known to lie within 2^51 (a row near the panel).
inline long long RoundedNear(double v) {
  return static_cast<long long>((v + kRoundingShift) - kRoundingShift);
}

// Where a point's value comes from, one type each, so that the walk is made
// for each source rather than asking at every point.
struct ConductivityOf {
  float operator()(int, const DataPoint& point) const { return point.conductivity; }
};
struct InphaseOf {
  float operator()(int, const DataPoint& point) const { return point.inphase; }
};
struct ArrayValueOf {
  std::span<const float> values;
  float operator()(int index, const DataPoint&) const {
    if (index >= 0 && static_cast<size_t>(index) < values.size())
      return values[static_cast<size_t>(index)];
    return kSkippedValue;
  }
};

// The stations of the last two readings of the line, for the Auto gap rule.
struct Spacing {
  float previous = 0;
  float beforePrevious = 0;
  int seen = 0;

  void Remember(float station) {
    beforePrevious = previous;
    previous = station;
    ++seen;
  }
  // Auto joins a new segment when its gap is at most twice the spacing before.
  bool Joins(float station) const {
    if (seen < 2) return false;
    return std::fabs(station - previous) <= 2 * std::fabs(previous - beforePrevious);
  }
};

struct Pixel {
  long long x = 0;
  long long y = 0;
};

// The pen's place as the walk knows it: the last point it went to, so the
// end of a run gets its dot again.
template <class Pen>
class PenTrail {
 public:
  explicit PenTrail(Pen& pen) : pen_(pen) {}

  void Dot(Pixel p) {
    pen_.DotAt(p.x, p.y);
    last_ = p;
    drawn_ = true;
  }
  void LineTo(Pixel p) {
    pen_.LineTo(p.x, p.y);
    last_ = p;
    drawn_ = true;
  }
  void DotAtLast() {
    if (drawn_) Dot(last_);
  }
  void Stroke(double x1, double y1, double x2, double y2) { pen_.Stroke(x1, y1, x2, y2); }

 private:
  Pen& pen_;
  Pixel last_;
  bool drawn_ = false;
};

template <class Pen>
void DrawArrow(PenTrail<Pen>& pen, double x, double b) {
  pen.Stroke(x, b - 5, x, b - 10);
  pen.Stroke(x - 2, b - 7, x, b - 5);
  pen.Stroke(x, b - 5, x + 2, b - 7);
}

template <class Pen>
void DrawAsterisk(PenTrail<Pen>& pen, double m, double b) {
  pen.Stroke(m, b - 5, m, b - 9);
  pen.Stroke(m - 2, b - 5, m + 2, b - 9);
  pen.Stroke(m - 2, b - 9, m + 2, b - 5);
  pen.Stroke(m - 2, b - 7, m + 2, b - 7);
}

// Where the walk is between points: inside the drawn stations or looking for
// them, and how the next reading joins the one before.
struct WalkState {
  bool searching = true;  // looking for the first reading inside the pair
  bool penDown = false;
  bool firstPoint = true;
  bool brokenByMissing = false;
  long long currentX = 0;
};

inline bool JoinsSegment(const CurveRequest& request, const WalkState& state, bool joins) {
  if (request.gapMode == gap_mode::kNot) return false;
  if (request.gapMode == gap_mode::kYes) return !state.firstPoint && !state.brokenByMissing;
  if (request.gapMode == gap_mode::kAuto)
    return !state.firstPoint && !state.brokenByMissing && joins;
  return state.penDown;
}

template <class Pen, class ValueOf>
void WalkPoints(const CurvePoints& points, const ScreenPlotSettings& plot,
                const CurveRequest& request, long long leftPixel, Pen& curvePen, ValueOf valueOf) {
  const StationPair pair = ClippedPair(plot, request.stationFrom, request.stationTo);
  // The request's numbers in locals: the pen's stores could alias the
  // request, and would have them read again at every point.
  const float lengthMin = plot.lengthMin;
  const double base = request.baseRow;
  const long long baseRow = request.baseRow;
  const float xScale = request.xScale, yScale = request.yScale, baseValue = request.baseValue;
  const bool arrows = request.markers == 1;
  PenTrail<Pen> pen(curvePen);
  std::vector<long long> commentMarks;
  Spacing spacing;
  WalkState state;
  state.currentX = leftPixel;
  int index = points.firstIndex();
  for (const DataPoint& point : points.points()) {
    const int here = index++;
    if (point.flags == point_flag::kComment) {
      if (!state.searching && commentMarks.size() < static_cast<size_t>(kMaxComments))
        commentMarks.push_back(state.currentX);
      continue;
    }
    const float station = point.station;
    if (!pair.Holds(station)) {
      if (!state.searching) pen.DotAtLast();
      state.searching = true;
      spacing.Remember(station);
      continue;
    }
    if (state.searching) state = WalkState{.searching = false, .currentX = state.currentX};
    const double xReal = (static_cast<double>(station) - lengthMin) * xScale;
    const bool xFinite = std::isfinite(xReal);
    if (xFinite) state.currentX = PixelOf(xReal) + leftPixel;
    const float value = valueOf(here, point);
    const double offset = (static_cast<double>(value) - baseValue) * yScale;
    const bool segmentStart = point.flags > point_flag::kMarker;
    const bool joins = segmentStart && spacing.Joins(station);
    spacing.Remember(station);
    if (!(value <= kMissingAbove)) {  // above, or NaN
      state.penDown = false;
      state.brokenByMissing = true;
      continue;
    }
    // Not below kFarRow: far out, infinite or NaN.
    if (!xFinite || !(std::fabs(base - offset) < kFarRow)) continue;
    const Pixel at{state.currentX, baseRow - RoundedNear(offset)};
    if (segmentStart) state.penDown = JoinsSegment(request, state, joins);
    if (state.penDown)
      pen.LineTo(at);
    else
      pen.Dot(at);
    const bool marker =
        point.flags == point_flag::kMarker || point.flags == point_flag::kMarkerNewSegment;
    if (marker && arrows) {
      DrawArrow(pen, static_cast<double>(at.x), base);
      pen.Dot(at);
    }
    state.penDown = true;
    state.firstPoint = false;
    state.brokenByMissing = false;
  }
  pen.DotAtLast();
  for (const long long m : commentMarks) DrawAsterisk(pen, static_cast<double>(m), base);
}

}  // namespace curve_walk_detail

/// WalkCurve over points read beforehand (`points.line()` is walked;
/// `request.line` is not looked at), through a pen of any type with DotAt,
/// LineTo and Stroke as CurvePen has them.
template <class Pen>
void WalkCurveWith(const CurvePoints& points, const ScreenPlotSettings& plot,
                   const CurveRequest& request, long long leftPixel, Pen& pen) {
  using namespace curve_walk_detail;
  switch (request.component) {
    case curve_values::kConductivity:
      return WalkPoints(points, plot, request, leftPixel, pen, ConductivityOf{});
    case curve_values::kInphase:
      return WalkPoints(points, plot, request, leftPixel, pen, InphaseOf{});
    default:
      return WalkPoints(points, plot, request, leftPixel, pen, ArrayValueOf{request.values});
  }
}

}  // namespace vel
