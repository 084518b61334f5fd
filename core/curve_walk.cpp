#include "core/curve_walk.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vel {
namespace {

// A point whose row would lie this far out is left out (the pen is kept).
constexpr double kFarRow = 31000;
// Pixel positions are clamped far outside the screen before rounding, so an
// absurd station or value can never overflow the integer conversion.
constexpr double kFarPixel = 1e9;
constexpr size_t kMaxCommentMarks = kMaxComments;

struct StationPair {
  float from = 0;
  float to = 0;
  bool Holds(float station) const { return station >= from && station <= to; }
};

StationPair ClippedPair(const ScreenPlotSettings& settings, float a, float b) {
  if (a == b) return {settings.lengthMin, settings.lengthMax};
  if (a > b) std::swap(a, b);
  return {std::max(a, settings.lengthMin), std::min(b, settings.lengthMax)};
}

// Rounds halves to even, as the plot's integer pixels always did: the default
// floating-point rounding mode does exactly that, and this runs twice a point.
// Adding and taking away 1.5 * 2^52 rounds to a whole number in that mode
// (exact for |v| < 2^51, so within kFarPixel), without a library call.
long long PixelOf(double v) {
  constexpr double kRoundingShift = 6755399441055744.0;  // 1.5 * 2^52
  const double shifted = std::clamp(v, -kFarPixel, kFarPixel) + kRoundingShift;
  return static_cast<long long>(shifted - kRoundingShift);
}

float ValueOf(const CurveRequest& request, int index, const DataPoint& point) {
  switch (request.component) {
    case curve_values::kConductivity:
      return point.conductivity;
    case curve_values::kInphase:
      return point.inphase;
    default:
      if (index >= 0 && static_cast<size_t>(index) < request.values.size())
        return request.values[static_cast<size_t>(index)];
      return kSkippedValue;
  }
}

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

// The line's points in runs: one read of the scratch file for many points
// instead of one each. A run that cannot be read whole is read point by
// point, so the walk still stops exactly at the first point that fails.
class PointRun {
 public:
  PointRun(const ProfileStore& store, int last) : store_(store), last_(last) {}

  bool Fetch(int index, DataPoint& point) {
    if (index < start_ || index >= start_ + static_cast<int>(buffer_.size())) Fill(index);
    if (index >= start_ && index < start_ + static_cast<int>(buffer_.size())) {
      point = buffer_[static_cast<size_t>(index - start_)];
      return true;
    }
    return store_.FetchPoint(index, point).ok();
  }

 private:
  static constexpr int kRun = 1024;

  void Fill(int index) {
    buffer_.resize(static_cast<size_t>(std::clamp(last_ - index + 1, 0, kRun)));
    start_ = index;
    if (!store_.FetchPoints(index, buffer_).ok()) buffer_.clear();
  }

  const ProfileStore& store_;
  int last_;
  int start_ = 0;
  std::vector<DataPoint> buffer_;
};

struct Pixel {
  long long x = 0;
  long long y = 0;
};

// The pen's place as the walk knows it: the last point it went to, so the
// end of a run gets its dot again.
class PenTrail {
 public:
  explicit PenTrail(CurvePen& pen) : pen_(pen) {}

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
  CurvePen& pen_;
  Pixel last_;
  bool drawn_ = false;
};

void DrawArrow(PenTrail& pen, double x, double b) {
  pen.Stroke(x, b - 5, x, b - 10);
  pen.Stroke(x - 2, b - 7, x, b - 5);
  pen.Stroke(x, b - 5, x + 2, b - 7);
}

void DrawAsterisk(PenTrail& pen, double m, double b) {
  pen.Stroke(m, b - 5, m, b - 9);
  pen.Stroke(m - 2, b - 5, m + 2, b - 9);
  pen.Stroke(m - 2, b - 9, m + 2, b - 5);
  pen.Stroke(m - 2, b - 7, m + 2, b - 7);
}

}  // namespace

void WalkCurve(const ProfileStore& store, const ScreenPlotSettings& plot,
               const CurveRequest& request, long long leftPixel, CurvePen& curvePen) {
  if (request.line < 1 || request.line > store.profileCount || request.line > kMaxLines) {
    return;
  }
  const ProfileLine& line = store.lines[request.line];
  const StationPair pair = ClippedPair(plot, request.stationFrom, request.stationTo);
  const float lengthMin = plot.lengthMin;
  const double base = request.baseRow;
  PenTrail pen(curvePen);
  std::vector<long long> commentMarks;
  Spacing spacing;
  bool searching = true;  // looking for the first reading inside the pair
  bool penDown = false;
  bool firstPoint = true;
  bool brokenByMissing = false;
  long long currentX = leftPixel;
  PointRun points(store, line.lastPoint);
  for (int index = std::max<int>(line.firstPoint, 1); index <= line.lastPoint; ++index) {
    DataPoint point;
    if (!points.Fetch(index, point)) break;
    if (point.flags == point_flag::kComment) {
      if (!searching && commentMarks.size() < kMaxCommentMarks) commentMarks.push_back(currentX);
      continue;
    }
    const float station = point.station;
    const bool inside = pair.Holds(station);
    if (!inside) {
      if (!searching) pen.DotAtLast();
      searching = true;
      spacing.Remember(station);
      continue;
    }
    if (searching) {
      searching = false;
      penDown = false;
      firstPoint = true;
      brokenByMissing = false;
    }
    const double xReal = (static_cast<double>(station) - lengthMin) * request.xScale;
    currentX = std::isfinite(xReal) ? PixelOf(xReal) + leftPixel : currentX;
    const float value = ValueOf(request, index, point);
    const double offset = (static_cast<double>(value) - request.baseValue) * request.yScale;
    const bool segmentStart = point.flags > point_flag::kMarker;
    const bool joins = spacing.Joins(station);
    spacing.Remember(station);
    if (value > kMissingAbove || std::isnan(value)) {
      penDown = false;
      brokenByMissing = true;
      continue;
    }
    if (!std::isfinite(xReal) || !std::isfinite(offset) || std::fabs(base - offset) >= kFarRow)
      continue;
    const Pixel here{currentX, request.baseRow - PixelOf(offset)};
    if (segmentStart) {
      if (request.gapMode == gap_mode::kNot) penDown = false;
      if (request.gapMode == gap_mode::kYes) penDown = !firstPoint && !brokenByMissing;
      if (request.gapMode == gap_mode::kAuto) penDown = !firstPoint && !brokenByMissing && joins;
    }
    if (penDown)
      pen.LineTo(here);
    else
      pen.Dot(here);
    const bool marker =
        point.flags == point_flag::kMarker || point.flags == point_flag::kMarkerNewSegment;
    if (marker && request.markers == 1) {
      DrawArrow(pen, static_cast<double>(here.x), base);
      pen.Dot(here);
    }
    penDown = true;
    firstPoint = false;
    brokenByMissing = false;
  }
  pen.DotAtLast();
  for (const long long m : commentMarks) DrawAsterisk(pen, static_cast<double>(m), base);
}

}  // namespace vel
