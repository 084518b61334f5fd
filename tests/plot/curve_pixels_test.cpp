// The screen draws a curve's runs as polylines of whole pixels, straight into
// the raster; every pixel must be the one the plain way gives: the walk
// through a pen that draws each segment with line() and each dot with pset()
// in screen coordinates. Steep and flat curves, curves cut at every edge of
// the screen, single points, missing readings, comments, gaps, markers and
// dashed patterns, in each graphics mode.

#include <cmath>
#include <limits>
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

// Readings the walk's plain stretches must not take, inside long plain
// ones: infinite, NaN, missing and far values, a value just at the missing
// limit, stations out of order, NaN and infinite, comments, a marker and a
// new segment, each alone and side by side.
std::vector<DataPoint> Edges() {
  std::vector<DataPoint> points = Wave(120, 1, 30, 5);
  const float inf = std::numeric_limits<float>::infinity();
  points[5].conductivity = inf;
  points[6].inphase = -inf;
  points[7].conductivity = std::nanf("");
  points[7].inphase = std::nanf("");
  points[12].conductivity = 1e7f;           // missing
  points[13].conductivity = kMissingAbove;  // the last value not missing
  points[13].inphase = std::nextafter(kMissingAbove, 1e9f);
  points[25].conductivity = -7000;  // far below the panel: left out, the pen kept
  points[26].inphase = -7000;
  points[27].inphase = 3e38f;
  points[30].station = std::nanf("");
  points[35].station = inf;
  points[36].station = -inf;
  points[50].station = points[49].station - 3;  // a step back
  points[60] = Reading(points[59].station, 10001, 10001, point_flag::kComment);
  points[61] = Reading(points[59].station, 10002, 10002, point_flag::kComment);
  points[62].flags = point_flag::kMarker;
  points[63].flags = point_flag::kNewSegment;
  points[90].flags = point_flag::kMarkerNewSegment;
  points[91].conductivity = 7001;
  points[70].station = 10.25f;  // far back, before the stations drawn of one case
  // Rows just beyond the far limit in VGA, EGA and CGA (31000 rows from the
  // base row): left out, the pen kept.
  points[100].conductivity = -8000;
  points[101].conductivity = -11000;
  points[102].conductivity = -19000;
  points[103].inphase = -8000;
  points[104].inphase = -11000;
  points[105].inphase = -19000;
  points[119].flags = point_flag::kMarker;  // the last point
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
  float stationFrom = 0;  // the stations drawn (equal: all)
  float stationTo = 0;
  float lengthMax = 5000;  // the plot's last station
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
      {"infinite, NaN, missing and far readings", Edges(), 5, 4, 420, -1},
      {"the same dashed", Edges(), 5, 4, 420, static_cast<float>(int16_t(0xCCCC))},
      {"the stations drawn ending on readings", Wave(100, 1.5f, 30, 4), 6, 4, 420, -1,
       gap_mode::kAuto, 15, 120},
      {"the stations drawn between readings", Edges(), 5, 4, 420, -1, gap_mode::kAuto, 10.5f,
       80.25f},
      {"infinite stations inside the plot's length", Edges(), 5, 4, 420, -1, gap_mode::kAuto, 0, 0,
       std::numeric_limits<float>::infinity()},
      {"a run leaving the screen part way", Wave(150, 1, 45, 9), 6, 12, 620, -1},
      {"the same dotted", Wave(150, 1, 45, 9), 6, 12, 620, static_cast<float>(int16_t(0xAAAA))},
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
    r.colour = component == curve_values::kConductivity ? 14
               : component == curve_values::kInphase    ? 11
                                                        : 13;
    r.gapMode = c.gapMode;
    r.stationFrom = c.stationFrom;
    r.stationTo = c.stationTo;
    return r;
  }
  std::vector<uint8_t> Drawn(int mode, const CurveCase& c, bool plain) {
    Screen& screen = program->platform.screen;
    EXPECT_TRUE(screen.setMode(mode));
    // The curve editor's values array: half the line, the rest missing.
    std::vector<float> values;
    for (size_t i = 0; i < c.points.size() / 2; ++i) values.push_back(c.points[i].inphase * 1.5f);
    for (const int component :
         {curve_values::kConductivity, curve_values::kInphase, curve_values::kArray}) {
      CurveRequest r = Request(c, component);
      r.values = values;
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
      s().lengthMin = 0, s().lengthMax = c.lengthMax;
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
