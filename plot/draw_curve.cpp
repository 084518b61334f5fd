#include "plot/draw_curve.h"

#include <vector>

#include "plot/curve_attributes.h"
#include "plot/plot_screen.h"

namespace vel {
namespace {

// The curve in screen pixels, in the request's colour and pattern.
class ScreenCurvePen final : public CurvePen {
 public:
  ScreenCurvePen(Screen& screen, const CurveRequest& request)
      : screen_(screen), colour_(request.colour), pattern_(PatternBits(request.pattern)) {}

  void DotAt(long long x, long long y) override {
    Flush();
    screen_.pset(static_cast<double>(x), static_cast<double>(y), colour_);
    x_ = x;
    y_ = y;
  }
  // Lines to the next points are gathered into one polyline, drawn before
  // anything else the pen draws, so the pixels come out in the same order.
  void LineTo(long long x, long long y) override {
    if (run_.empty()) run_.push_back({static_cast<double>(x_), static_cast<double>(y_)});
    run_.push_back({static_cast<double>(x), static_cast<double>(y)});
    x_ = x;
    y_ = y;
  }
  void Stroke(double x1, double y1, double x2, double y2) override {
    Flush();
    screen_.line(x1, y1, x2, y2, colour_);
  }
  void Flush() {
    if (run_.size() >= 2) screen_.polyline(run_, colour_, pattern_);
    run_.clear();
  }

 private:
  Screen& screen_;
  int colour_;
  uint16_t pattern_;
  long long x_ = 0;
  long long y_ = 0;
  std::vector<ScreenPoint> run_;
};

}  // namespace

void DrawCurve(Vel72k& program, const CurveRequest& request) {
  ScreenCurvePen pen(program.platform.screen, request);
  WalkCurve(program.store, program.plot, request, kPlotLeft, pen);
  pen.Flush();
}

}  // namespace vel
