#include "plot/draw_curve.h"

#include <cmath>
#include <vector>

#include "core/curve_walk_with.h"
#include "plot/curve_attributes.h"
#include "plot/plot_screen.h"

namespace vel {
namespace {

// The curve in screen pixels, in the request's colour and pattern. Every
// pixel the pen writes gets that one colour (a pattern's gaps are skipped,
// not written), so the order of its pixels makes no difference: lines to
// the next points are gathered into polylines of whole pixels, marks are
// drawn as they come, and a dot on the end of the run (the walk dots the
// end of every run and the point of every marker) lets the run go on.
class ScreenCurvePen final {
 public:
  // A run holds at most all the points and the place the pen starts from.
  ScreenCurvePen(Screen& screen, const CurveRequest& request, size_t points)
      : screen_(screen), colour_(request.colour), pattern_(PatternBits(request.pattern)) {
    run_.reserve(points + 1);
  }

  void DotAt(long long x, long long y) {
    if (!run_.empty() && x == at_.x && y == at_.y) {
      // A solid run sets its end pixel itself; a patterned one may not.
      if (pattern_ != 0xFFFF) Dot(x, y);
      return;
    }
    Flush();
    Dot(x, y);
    at_ = {x, y};
  }
  // The new point goes into the run from its two numbers, not read back
  // from at_ just written: a read of both halves at once would wait for
  // the two stores to reach the cache.
  void LineTo(long long x, long long y) {
    if (run_.empty()) run_.push_back(at_);
    run_.push_back({x, y});
    at_ = {x, y};
  }
  // A mark of whole pixels (the walk's always are) goes as a polyline of
  // its two ends, without the rounding of line().
  void Stroke(double x1, double y1, double x2, double y2) {
    if (Whole(x1) && Whole(y1) && Whole(x2) && Whole(y2)) {
      const ScreenPixel ends[] = {{static_cast<long long>(x1), static_cast<long long>(y1)},
                                  {static_cast<long long>(x2), static_cast<long long>(y2)}};
      screen_.polylinePixels(ends, colour_);
    } else {
      screen_.line(x1, y1, x2, y2, colour_);
    }
  }
  void Flush() {
    if (run_.size() >= 2) screen_.polylinePixels(run_, colour_, pattern_);
    run_.clear();
  }

 private:
  static bool Whole(double v) {
    return std::fabs(v) < 1e9 && static_cast<double>(static_cast<long long>(v)) == v;
  }
  void Dot(long long x, long long y) {
    screen_.pset(static_cast<double>(x), static_cast<double>(y), colour_);
  }

  Screen& screen_;
  int colour_;
  uint16_t pattern_;
  ScreenPixel at_;
  std::vector<ScreenPixel> run_;
};

}  // namespace

void DrawCurve(Vel72k& program, const CurveRequest& request) {
  CurvePoints points;
  points.Read(program.store, request.line);
  DrawCurve(program, request, points);
}

void DrawCurve(Vel72k& program, const CurveRequest& request, const CurvePoints& points) {
  ScreenCurvePen pen(program.platform.screen, request, points.points().size());
  WalkCurveWith(points, program.plot, request, kPlotLeft, pen);
  pen.Flush();
}

}  // namespace vel
