#include "plot/draw_curve.h"

#include <vector>

#include "core/curve_walk_with.h"
#include "plot/curve_attributes.h"
#include "plot/plot_screen.h"

namespace vel {
namespace {

// The curve in screen pixels, in the request's colour and pattern.
class ScreenCurvePen final {
 public:
  // A run holds at most all the points and the place the pen starts from.
  ScreenCurvePen(Screen& screen, const CurveRequest& request, size_t points)
      : screen_(screen), colour_(request.colour), pattern_(PatternBits(request.pattern)) {
    run_.reserve(points + 1);
  }

  void DotAt(long long x, long long y) {
    Flush();
    screen_.pset(static_cast<double>(x), static_cast<double>(y), colour_);
    at_ = {x, y};
  }
  // Lines to the next points are gathered into one polyline of whole pixels,
  // drawn before anything else the pen draws, so the pixels come out in the
  // same order.
  void LineTo(long long x, long long y) {
    if (run_.empty()) run_.push_back(at_);
    at_ = {x, y};
    run_.push_back(at_);
  }
  void Stroke(double x1, double y1, double x2, double y2) {
    Flush();
    screen_.line(x1, y1, x2, y2, colour_);
  }
  void Flush() {
    if (run_.size() >= 2) screen_.polylinePixels(run_, colour_, pattern_);
    run_.clear();
  }

 private:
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
