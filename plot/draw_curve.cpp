#include "plot/draw_curve.h"

#include <cmath>
#include <vector>

#include "core/curve_walk_runs.h"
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
  // `run` is the room for the runs, kept from curve to curve; a run holds
  // at most all the points and the place the pen starts from.
  ScreenCurvePen(Screen& screen, const CurveRequest& request, size_t points,
                 std::vector<ScreenPixel>& run)
      : screen_(screen),
        colour_(request.colour),
        pattern_(PatternBits(request.pattern)),
        run_(run) {
    if (run_.size() < points + 1) run_.resize(points + 1);
  }

  void DotAt(long long x, long long y) {
    if (size_ != 0 && x == at_.x && y == at_.y) {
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
    if (size_ == 0) run_[size_++] = at_;
    run_[size_++] = {x, y};
    at_ = {x, y};
  }
  // Room for `most` more points of the run, after the pen's place when the
  // run starts with them (the run holds at most all the points and that
  // place, and the walk never offers more than the points left).
  ScreenPixel* LinesTail(size_t) { return run_.data() + (size_ == 0 ? 1 : size_); }
  void LinesAdded(size_t count, curve_walk_detail::Pixel last) {
    if (size_ == 0) run_[size_++] = at_;
    size_ += count;
    at_ = {last.x, last.y};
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
    if (size_ >= 2) screen_.polylinePixels(std::span(run_.data(), size_), colour_, pattern_);
    size_ = 0;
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
  std::vector<ScreenPixel>& run_;
  size_t size_ = 0;
};

// The walk's columns and rows and the pen's run, kept for the next curve.
struct CurveBuffers {
  CurveRunBuffers walk;
  std::vector<ScreenPixel> run;
};

}  // namespace

void DrawCurve(Vel72k& program, const CurveRequest& request) {
  CurvePoints points;
  points.Read(program.store, request.line);
  DrawCurve(program, request, points);
}

void DrawCurve(Vel72k& program, const CurveRequest& request, const CurvePoints& points) {
  thread_local CurveBuffers buffers;
  ScreenCurvePen pen(program.platform.screen, request, points.points().size(), buffers.run);
  WalkCurveInRuns(points, program.plot, request, kPlotLeft, pen, buffers.walk);
  pen.Flush();
}

}  // namespace vel
