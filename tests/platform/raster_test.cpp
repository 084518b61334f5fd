#include "platform/memory/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vel {
namespace {

// The raster as rows of digits (colour indices 0-9).
std::vector<std::string> Picture(const Raster& raster) {
  std::vector<std::string> rows;
  for (int y = 0; y < raster.height(); ++y) {
    std::string row;
    for (int x = 0; x < raster.width(); ++x) row += static_cast<char>('0' + raster.at({x, y}));
    rows.push_back(row);
  }
  return rows;
}

TEST(Raster, StyledLineTakesTheStyleFromBit15AndCountsEveryPixel) {
  Raster raster(20, 1);
  unsigned phase = 0;
  raster.line({0, 0}, {19, 0}, 1, 0xF0F0, phase);
  EXPECT_EQ(Picture(raster), std::vector<std::string>{"11110000111100001111"});
  EXPECT_EQ(phase, 20u);
  // A joined line goes on with the pattern where the first stopped.
  Raster joined(8, 1);
  phase = 4;
  joined.line({0, 0}, {7, 0}, 2, 0xF0F0, phase);
  EXPECT_EQ(Picture(joined), std::vector<std::string>{"00002222"});
}

// A line from far outside is cut before it is walked; the pattern must fall
// where walking it whole would have put it.
TEST(Raster, LineFromFarOutsideKeepsItsPattern) {
  Raster raster(16, 1);
  unsigned phase = 0;
  raster.line({-1000003, 0}, {15, 0}, 1, 0x8000, phase);
  EXPECT_EQ(Picture(raster), std::vector<std::string>{"0000000000000100"});
  EXPECT_EQ(phase, 1000003u + 16u);
  Raster missed(4, 4);
  phase = 0;
  missed.line({-50, 10}, {-10, 10}, 1, 0xFFFF, phase);
  EXPECT_EQ(phase, 41u) << "a line wholly outside still moves the pattern on";
  EXPECT_EQ(Picture(missed), (std::vector<std::string>{"0000", "0000", "0000", "0000"}));
}

// The plain line routine: Bresenham one pixel at a time, each pixel tested
// against the raster, the pattern bit taken from the pixels passed.
void PlainLine(Raster& raster, RasterPoint a, RasterPoint b, uint8_t colour, uint16_t style,
               unsigned phase) {
  const long long dx = b.x - a.x, dy = b.y - a.y;
  const long long sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const long long ax = std::llabs(dx), ay = std::llabs(dy);
  long long error = (ax > ay ? ax : -ay) / 2, x = a.x, y = a.y;
  for (long long i = 0; i <= std::max(ax, ay); ++i, ++phase) {
    if (style & (0x8000u >> (phase & 15u))) raster.set({x, y}, colour);
    const long long e = error;
    if (e > -ax) error -= ay, x += sx;
    if (e < ay) error += ax, y += sy;
  }
}

// Lines with both ends inside are written straight into the rows (short
// solid ones from a table); each must come out as the plain routine draws
// it: every direction and length up to 12 pixels, from the middle and from
// each corner, solid, dashed, sparse and empty patterns, the pattern taken
// up at the phase given (a polyline starts it afresh at each line).
TEST(Raster, LinesInsideDrawWhatThePlainRoutineDraws) {
  const uint16_t styles[] = {0xFFFF, 0xF0F0, 0x8000, 0x0001, 0xCCCC, 0x1234, 0};
  const RasterPoint starts[] = {{20, 15}, {0, 0}, {39, 0}, {0, 29}, {39, 29}};
  for (const uint16_t style : styles) {
    for (const RasterPoint a : starts) {
      for (long long dx = -12; dx <= 12; ++dx) {
        for (long long dy = -12; dy <= 12; ++dy) {
          SCOPED_TRACE(::testing::Message() << "style " << style << " from " << a.x << "," << a.y
                                            << " by " << dx << "," << dy);
          const RasterPoint b{a.x + dx, a.y + dy};
          for (const unsigned start : {0u, 5u, 16u + 11u}) {
            Raster plain(40, 30), fast(40, 30);
            PlainLine(plain, a, b, 3, style, start);
            unsigned phase = start;
            fast.line(a, b, 3, style, phase);
            ASSERT_EQ(fast.indices(), plain.indices()) << "line() from phase " << start;
            ASSERT_EQ(phase, start + std::max(std::llabs(dx), std::llabs(dy)) + 1);
          }
          Raster plain(40, 30), fast(40, 30);
          PlainLine(plain, a, b, 3, style, 0);
          const RasterPoint ends[] = {a, b};
          fast.polyline(ends, 3, style);
          ASSERT_EQ(fast.indices(), plain.indices()) << "polyline()";
        }
      }
    }
  }
}

// A long polyline wandering in and out of the raster and far beyond it:
// pieces inside, pieces cut at every edge and pieces wholly outside, each
// drawn as its own line() would be.
TEST(Raster, LongPolylineInAndOutMatchesItsLines) {
  unsigned seed = 12345;
  const auto next = [&seed](long long low, long long high) {
    seed = seed * 1103515245u + 12345u;
    return low + static_cast<long long>((seed >> 8) % static_cast<unsigned>(high - low + 1));
  };
  std::vector<RasterPoint> points;
  for (int i = 0; i < 3000; ++i) {
    if (i % 97 == 0) {
      points.push_back({next(-40000, 40000), next(-40000, 40000)});  // far outside
    } else {
      points.push_back({next(-30, 669), next(-30, 509)});
    }
  }
  for (const uint16_t style : {uint16_t{0xFFFF}, uint16_t{0xE4E4}}) {
    Raster plain(640, 480), fast(640, 480);
    for (size_t i = 1; i < points.size(); ++i) {
      unsigned phase = 0;
      plain.line(points[i - 1], points[i], 7, style, phase);
    }
    fast.polyline(points, 7, style);
    EXPECT_EQ(fast.indices(), plain.indices()) << "style " << style;
    EXPECT_GT(std::count(fast.indices().begin(), fast.indices().end(), 0), 1000);
    EXPECT_LT(std::count(fast.indices().begin(), fast.indices().end(), 0), 640 * 480);
  }
}

// A run wholly inside is drawn with one test for the whole run, each line
// from the pixel after its first; steps to a neighbour, short lines, long
// ones, rows and lines of no length, up to every edge, must each come out
// as the plain routine draws them, and a run with one point just outside
// (each edge in turn) as its lines one by one.
TEST(Raster, RunsInsideDrawWhatTheirLinesDraw) {
  unsigned seed = 777;
  const auto next = [&seed](long long low, long long high) {
    seed = seed * 1103515245u + 12345u;
    return low + static_cast<long long>((seed >> 8) % static_cast<unsigned>(high - low + 1));
  };
  constexpr long long kWidth = 200, kHeight = 150;
  std::vector<RasterPoint> run{{0, 0}};
  for (int i = 0; i < 400; ++i) {
    const long long reach = i % 11 == 0 ? 40 : (i % 3 == 0 ? 7 : 1);  // long, short, neighbour
    const RasterPoint& p = run.back();
    const long long dy = i % 17 == 0 ? 0 : next(-reach, reach);  // now and then a row
    run.push_back({std::clamp(p.x + next(-reach, reach), 0LL, kWidth - 1),
                   std::clamp(p.y + dy, 0LL, kHeight - 1)});
  }
  run.push_back({kWidth - 1, kHeight - 1});
  run.push_back({kWidth - 1, kHeight - 1});  // a line of no length
  const RasterPoint justOutside[] = {{-1, 5}, {kWidth, 5}, {5, -1}, {5, kHeight}};
  for (const uint16_t style : {uint16_t{0xFFFF}, uint16_t{0xE4E4}, uint16_t{0x8001}}) {
    for (int variant = -1; variant < 4; ++variant) {
      SCOPED_TRACE(::testing::Message() << "style " << style << " variant " << variant);
      std::vector<RasterPoint> points = run;
      if (variant >= 0) points[points.size() / 2] = justOutside[variant];
      Raster plain(kWidth, kHeight), fast(kWidth, kHeight);
      for (size_t i = 1; i < points.size(); ++i)
        PlainLine(plain, points[i - 1], points[i], 7, style, 0);
      fast.polyline(points, 7, style);
      ASSERT_EQ(fast.indices(), plain.indices());
      const auto set = std::count(plain.indices().begin(), plain.indices().end(), 7);
      EXPECT_GT(set, 200);
      EXPECT_LT(set, kWidth * kHeight / 3);
    }
  }
}

// Straight solid lines handed over together (the tics of an axis) are
// each the plain routine's line: shared ends inside, on each edge, half
// outside and far outside, in either order, places inside, on the edges
// and outside, and lines of one pixel.
TEST(Raster, StraightLinesTogetherDrawWhatTheirLinesDraw) {
  constexpr long long kWidth = 40, kHeight = 30;
  const std::vector<long long> places = {-5, -1, 0, 1, 7, 7, 20, 28, 29, 30, 39, 40, 1LL << 40};
  const std::pair<long long, long long> ends[] = {
      {3, 6},     {6, 3}, {0, 2}, {27, 29}, {38, 39}, {-2, 2},  {28, 31},
      {-1000, 5}, {5, 5}, {0, 0}, {29, 29}, {39, 39}, {-3, -1}, {30, 33}};
  for (const auto& [from, to] : ends) {
    SCOPED_TRACE(::testing::Message() << "from " << from << " to " << to);
    Raster plain(kWidth, kHeight), fast(kWidth, kHeight);
    for (const long long p : places) PlainLine(plain, {p, from}, {p, to}, 5, 0xFFFF, 0);
    fast.columns(places, from, to, 5);
    ASSERT_EQ(Picture(fast), Picture(plain)) << "columns";
    for (const long long p : places) PlainLine(plain, {from, p}, {to, p}, 2, 0xFFFF, 0);
    fast.rows(places, from, to, 2);
    ASSERT_EQ(Picture(fast), Picture(plain)) << "rows";
  }
}

TEST(Raster, BoxRunsClockwiseFromTheTopLeftEachPixelOnce) {
  Raster raster(4, 3);
  raster.box({3, 2}, {0, 0}, 1, 0xAAAA);
  EXPECT_EQ(Picture(raster), (std::vector<std::string>{"1010", "0001", "1010"}));
  Raster flat(4, 1);
  flat.box({0, 0}, {3, 0}, 3, 0xFFFF);
  EXPECT_EQ(Picture(flat), std::vector<std::string>{"3333"});
}

TEST(Raster, FillAndBlocksAreCutToTheRaster) {
  Raster raster(4, 3);
  EXPECT_TRUE(raster.fillBox({2, -5}, {9, 1}, 5));
  EXPECT_FALSE(raster.fillBox({4, 0}, {9, 2}, 6)) << "wholly to the right";
  EXPECT_EQ(Picture(raster), (std::vector<std::string>{"0055", "0055", "0000"}));

  const PixelBlock block = raster.getBlock({1, 1}, {8, 8});
  EXPECT_EQ(block.width, 3);
  EXPECT_EQ(block.height, 2);
  EXPECT_EQ(block.pixels, (std::vector<uint8_t>{0, 5, 5, 0, 0, 0}));
  EXPECT_TRUE(raster.getBlock({-3, -3}, {-1, -1}).pixels.empty());
}

TEST(Raster, PutBlockCombinesMasksAndRefusesBrokenBlocks) {
  Raster raster(3, 1);
  raster.set({0, 0}, 3);
  const PixelBlock block{3, 1, {1, 1, 0}};
  struct Case {
    PutAction action;
    int mask;
    const char* expected;
  };
  const Case kCases[] = {
      {PutAction::kXor, 15, "210"},    {PutAction::kOr, 15, "310"},
      {PutAction::kAnd, 15, "100"},    {PutAction::kPset, 15, "110"},
      {PutAction::kPreset, 15, "eef"}, {PutAction::kPreset, 1, "001"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.expected);
    Raster target = raster;
    ASSERT_TRUE(target.putBlock({0, 0}, block, c.action, c.mask));
    std::string got;
    for (int x = 0; x < 3; ++x) got += "0123456789abcdef"[target.at({x, 0})];
    EXPECT_EQ(got, c.expected);
  }
  Raster clipped = raster;
  EXPECT_TRUE(clipped.putBlock({2, 0}, block, PutAction::kPset, 15));
  EXPECT_EQ(Picture(clipped), std::vector<std::string>{"301"});
  EXPECT_FALSE(clipped.putBlock({0, 0}, PixelBlock{2, 2, {1}}, PutAction::kPset, 15));
  EXPECT_EQ(Picture(clipped), std::vector<std::string>{"301"});
}

TEST(Raster, PointsOutsideReadAsMinusOneAndAreNotSet) {
  Raster raster(2, 2);
  raster.set({2, 0}, 7);
  raster.set({-1, 1}, 7);
  EXPECT_EQ(raster.at({2, 0}), -1);
  EXPECT_EQ(raster.at({0, -1}), -1);
  EXPECT_EQ(Picture(raster), (std::vector<std::string>{"00", "00"}));
  EXPECT_EQ(RoundToPixel(2.5), 3);
  EXPECT_EQ(RoundToPixel(-2.5), -2);
  EXPECT_LT(RoundToPixel(std::nan("")), -1000000000LL) << "NaN lies far outside";
}

// Halves round up and everything else to the nearest pixel, for ends on
// either side of 0 and far out, as floor(v + 0.5) gives them.
TEST(Raster, PixelRoundingIsFloorOfAHalfMore) {
  const double values[] = {0.0,  0.49999999999999994, 0.5,    -0.5,    -0.5000000001, 1.5,
                           -1.5, -1.4999999,          2.5e-9, -2.5e-9, 639.5,         -639.5,
                           1e11, -1e11 - 0.5,         4.5e9,  1e13,    -1e13};
  for (const double v : values) {
    const double expected = std::floor(std::clamp(v, -1e12, 1e12) + 0.5);
    EXPECT_EQ(RoundToPixel(v), static_cast<long long>(expected)) << v;
  }
}

}  // namespace
}  // namespace vel
