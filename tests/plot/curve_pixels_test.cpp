// The screen draws a curve's runs as polylines of whole pixels, straight into
// the raster; every pixel must be the one the plain way gives: the walk
// through a pen that draws each segment with line() and each dot with pset()
// in screen coordinates. Steep and flat curves, curves cut at every edge of
// the screen, single points, missing readings, comments, gaps, markers and
// dashed patterns, in each graphics mode.

#include <cmath>
#include <vector>

#include "plot/curve_attributes.h"
#include "plot/draw_curve.h"
#include "plot/plot_screen.h"
#include "tests/plot/plot_fixture.h"

namespace vel::testing {
namespace {

// The plain way: one call of the screen for every dot and every segment.
class PlainPen final : public CurvePen {
 public:
  PlainPen(Screen& screen, const CurveRequest& request)
      : screen_(screen), colour_(request.colour), pattern_(PatternBits(request.pattern)) {}
  void DotAt(long long x, long long y) override {
    screen_.pset(static_cast<double>(x), static_cast<double>(y), colour_);
    x_ = x, y_ = y;
  }
  void LineTo(long long x, long long y) override {
    screen_.line(static_cast<double>(x_), static_cast<double>(y_), static_cast<double>(x),
                 static_cast<double>(y), colour_, pattern_);
    x_ = x, y_ = y;
  }
  void Stroke(double x1, double y1, double x2, double y2) override {
    screen_.line(x1, y1, x2, y2, colour_);
  }

 private:
  Screen& screen_;
  int colour_;
  uint16_t pattern_;
  long long x_ = 0, y_ = 0;
};

std::vector<DataPoint> Wave(int count, float step, float amplitude, float period) {
  std::vector<DataPoint> points;
  for (int i = 0; i < count; ++i) {
    const float v = 50 + amplitude * std::sin(static_cast<float>(i) / period);
    points.push_back(Reading(static_cast<float>(i) * step, v, 50 - v / 2));
  }
  return points;
}

std::vector<DataPoint> Broken() {
  std::vector<DataPoint> points = Wave(60, 1.5f, 30, 4);
  points[3].conductivity = 7001;  // a missing reading
  points[4].conductivity = 7500;
  points[10].flags = point_flag::kNewSegment;
  points[11].flags = point_flag::kMarker;
  points[20] = Reading(points[19].station, 10001, 10001, point_flag::kComment);
  points[30].station = points[29].station + 40;  // a gap Auto breaks
  points[30].flags = point_flag::kNewSegment;
  points[40].flags = point_flag::kMarkerNewSegment;
  points[45].inphase = std::nanf("");
  return points;
}

// Lone readings: each between two missing ones, so each is a dot only.
std::vector<DataPoint> SinglePoints() {
  std::vector<DataPoint> points;
  for (int i = 0; i < 30; ++i)
    points.push_back(Reading(static_cast<float>(i) * 3, i % 2 == 0 ? 7001.0f : 20.0f + i, 5));
  return points;
}

struct CurveCase {
  const char* name;
  std::vector<DataPoint> points;
  float xScale;   // pixels a station
  float yScale;   // pixels a value unit
  int baseRow;    // the row of value 0 (in VGA; other modes scale the rows)
  float pattern;  // -1 solid, else the pattern as the plot holds it
  int gapMode = gap_mode::kAuto;
};

std::vector<CurveCase> Cases() {
  return {
      {"flat and gently sloping", Wave(200, 1, 2, 30), 2.8f, 3, 400, -1},
      {"steep", Wave(120, 1, 45, 1.3f), 4.5f, 4, 420, -1},
      {"long lines", Wave(25, 20, 40, 2), 1.2f, 5, 440, -1},
      {"cut at the top and bottom", Wave(150, 1, 48, 6), 3.5f, 20, 1100, -1},
      {"cut at the left and right", Wave(150, 1, 40, 5), 9, 3, 420, -1},
      {"far beyond every edge", Wave(80, 1, 49, 3), 300, 900, 45240, -1},
      {"single points", SinglePoints(), 6, 8, 400, -1},
      {"missing, comments, gaps, markers", Broken(), 6, 4, 420, -1},
      {"gaps joined", Broken(), 6, 4, 420, -1, gap_mode::kYes},
      {"gaps never joined", Broken(), 6, 4, 420, -1, gap_mode::kNot},
      {"dashed", Wave(150, 1, 40, 3), 3.5f, 4, 420, static_cast<float>(int16_t(0xF0F0))},
      {"dotted and cut", Wave(150, 1, 48, 6), 3.5f, 20, 1100, static_cast<float>(int16_t(0xAAAA))},
      {"dashed with markers", Broken(), 6, 4, 420, static_cast<float>(int16_t(0xE4E4))},
  };
}

class CurvePixelsTest : public PlotTest {
 protected:
  CurveRequest Request(const CurveCase& c, int component) {
    const double rows = program->platform.screen.pixelHeight() / 480.0;
    CurveRequest r;
    r.line = 1;
    r.component = component;
    r.xScale = c.xScale;
    r.yScale = static_cast<float>(c.yScale * rows);
    r.baseRow = static_cast<int>(c.baseRow * rows);
    r.pattern = c.pattern;
    r.colour = component == curve_values::kConductivity ? 14 : 11;
    r.gapMode = c.gapMode;
    return r;
  }
  std::vector<uint8_t> Drawn(int mode, const CurveCase& c, bool plain) {
    Screen& screen = program->platform.screen;
    EXPECT_TRUE(screen.setMode(mode));
    for (const int component : {curve_values::kConductivity, curve_values::kInphase}) {
      const CurveRequest r = Request(c, component);
      if (plain) {
        PlainPen pen(screen, r);
        WalkCurve(program->store, program->plot, r, kPlotLeft, pen);
      } else {
        DrawCurve(*program, r);
      }
    }
    return host->screen().visiblePixels();
  }
};

TEST_F(CurvePixelsTest, PolylinesOfPixelsDrawWhatPlainLinesDraw) {
  for (const CurveCase& c : Cases()) {
    for (const int mode : {screen_mode::kVga, screen_mode::kEga, screen_mode::kCga}) {
      SCOPED_TRACE(::testing::Message() << c.name << " in mode " << mode);
      Start(mode, screen_mode::kVga);
      s().lengthMin = 0, s().lengthMax = 5000;
      s().plotMarkers = 1;
      AddLine("A", c.points);
      const std::vector<uint8_t> fast = Drawn(mode, c, false);
      const std::vector<uint8_t> plain = Drawn(mode, c, true);
      ASSERT_EQ(fast.size(), plain.size());
      EXPECT_GT(std::count_if(plain.begin(), plain.end(), [](uint8_t p) { return p != 0; }), 10);
      EXPECT_TRUE(fast == plain);
    }
  }
}

}  // namespace
}  // namespace vel::testing
