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
#include "core/whole_rounding.h"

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

// Rounds halves to even, as the plot's integer pixels always did; this runs
// twice a point, so without a library call (within kFarPixel the shift
// rounding is exact).
inline long long PixelOf(double v) {
  // The clamp in two selections, which compile to min/max without a branch.
  v = v < -kFarPixel ? -kFarPixel : v;
  v = v > kFarPixel ? kFarPixel : v;
  return static_cast<long long>(RoundedWhole(v));
}
// The same for a value known to lie within 2^51 (a row near the panel).
inline long long RoundedNear(double v) {
  return static_cast<long long>(RoundedWhole(v));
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
  // The pen was taken to `p` by lines drawn past the trail.
  void MovedTo(Pixel p) {
    last_ = p;
    drawn_ = true;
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

// The walk's decisions, one point at a time: Step takes the points in their
// order, Finish ends the curve. The walk in runs (core/curve_walk_runs.h)
// takes the plain stretches itself and hands every other point here.
template <class Pen, class ValueOf>
class PointWalker {
 public:
  PointWalker(const ScreenPlotSettings& plot, const CurveRequest& request, long long leftPixel,
              Pen& curvePen, ValueOf valueOf)
      : pair_(ClippedPair(plot, request.stationFrom, request.stationTo)),
        lengthMin_(plot.lengthMin),
        base_(request.baseRow),
        baseRow_(request.baseRow),
        xScale_(request.xScale),
        yScale_(request.yScale),
        baseValue_(request.baseValue),
        gapMode_(request.gapMode),
        leftPixel_(leftPixel),
        arrows_(request.markers == 1),
        valueOf_(valueOf),
        pen_(curvePen) {
    state_.currentX = leftPixel;
  }

  void Step(int here, const DataPoint& point) {
    if (point.flags == point_flag::kComment) {
      if (!state_.searching && commentMarks_.size() < static_cast<size_t>(kMaxComments))
        commentMarks_.push_back(state_.currentX);
      return;
    }
    const float station = point.station;
    if (!pair_.Holds(station)) {
      if (!state_.searching) pen_.DotAtLast();
      state_.searching = true;
      spacing_.Remember(station);
      return;
    }
    if (state_.searching) state_ = WalkState{.searching = false, .currentX = state_.currentX};
    const double xReal = (static_cast<double>(station) - lengthMin_) * xScale_;
    const bool xFinite = std::isfinite(xReal);
    if (xFinite) state_.currentX = PixelOf(xReal) + leftPixel_;
    const float value = valueOf_(here, point);
    const double offset = (static_cast<double>(value) - baseValue_) * yScale_;
    const bool segmentStart = point.flags > point_flag::kMarker;
    const bool joins = segmentStart && spacing_.Joins(station);
    spacing_.Remember(station);
    if (!(value <= kMissingAbove)) {  // above, or NaN
      state_.penDown = false;
      state_.brokenByMissing = true;
      return;
    }
    // Not below kFarRow: far out, infinite or NaN.
    if (!xFinite || !(std::fabs(base_ - offset) < kFarRow)) return;
    const Pixel at{state_.currentX, baseRow_ - RoundedNear(offset)};
    if (segmentStart) state_.penDown = Joins(joins);
    if (state_.penDown)
      pen_.LineTo(at);
    else
      pen_.Dot(at);
    const bool marker =
        point.flags == point_flag::kMarker || point.flags == point_flag::kMarkerNewSegment;
    if (marker && arrows_) {
      DrawArrow(pen_, static_cast<double>(at.x), base_);
      pen_.Dot(at);
    }
    state_.penDown = true;
    state_.firstPoint = false;
    state_.brokenByMissing = false;
  }

  void Finish() {
    pen_.DotAtLast();
    for (const long long m : commentMarks_) DrawAsterisk(pen_, static_cast<double>(m), base_);
  }

  // A plain reading (no flag, inside the pair, not missing, near) taken by
  // the caller goes on as a line from the one before.
  bool LinesGoOn() const { return state_.penDown && !state_.searching; }
  // The caller drew lines to plain readings that ended at `last`, the
  // last two of them at the stations given (`count` of them in all).
  void LinesDrawn(Pixel last, float beforeLast, float lastStation, int count) {
    pen_.MovedTo(last);
    state_.currentX = last.x;
    if (count >= 2) spacing_.Remember(beforeLast);
    spacing_.Remember(lastStation);
    spacing_.seen += count - std::min(count, 2);
  }
  const StationPair& pair() const { return pair_; }

 private:
  bool Joins(bool joins) const {
    const WalkState& state = state_;
    if (gapMode_ == gap_mode::kNot) return false;
    if (gapMode_ == gap_mode::kYes) return !state.firstPoint && !state.brokenByMissing;
    if (gapMode_ == gap_mode::kAuto) return !state.firstPoint && !state.brokenByMissing && joins;
    return state.penDown;
  }

  // The request's numbers held here: the pen's stores could alias the
  // request, and would have them read again at every point.
  const StationPair pair_;
  const float lengthMin_;
  const double base_;
  const long long baseRow_;
  const float xScale_, yScale_, baseValue_;
  const int gapMode_;
  const long long leftPixel_;
  const bool arrows_;
  ValueOf valueOf_;
  PenTrail<Pen> pen_;
  std::vector<long long> commentMarks_;
  Spacing spacing_;
  WalkState state_;
};

template <class Pen, class ValueOf>
void WalkPoints(const CurvePoints& points, const ScreenPlotSettings& plot,
                const CurveRequest& request, long long leftPixel, Pen& curvePen, ValueOf valueOf) {
  PointWalker<Pen, ValueOf> walker(plot, request, leftPixel, curvePen, valueOf);
  int index = points.firstIndex();
  for (const DataPoint& point : points.points()) walker.Step(index++, point);
  walker.Finish();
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
