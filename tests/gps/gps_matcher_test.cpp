#include "gps/gps_matcher.h"

#include <gtest/gtest.h>

#include <vector>

namespace vel {
namespace {

class ListedFixes final : public GpsFixSource {
 public:
  explicit ListedFixes(std::vector<GpsFix> fixes) : fixes_(std::move(fixes)) {}
  bool Next(GpsFix& fix) override {
    if (next_ == fixes_.size()) return false;
    fix = fixes_[next_++];
    return true;
  }
  size_t taken() const { return next_; }

 private:
  std::vector<GpsFix> fixes_;
  size_t next_ = 0;
};

TimedReading At(float time) {
  return {time, 1, 2, "stamp"};
}

TimedReading Marker() {
  return {-1, 0, 0, "LINE L1"};
}

struct Placed {
  GpsPlacement placement;
  double x = 0, y = 0;
};

// Places the readings in turn with the fixes.
std::vector<Placed> PlaceAll(std::vector<GpsFix> fixes, const std::vector<TimedReading>& readings) {
  ListedFixes source(std::move(fixes));
  GpsMatcher matcher(source);
  EXPECT_TRUE(matcher.Start());
  std::vector<Placed> placed;
  for (const TimedReading& reading : readings) {
    Placed p{};
    p.placement = matcher.Place(reading, p.x, p.y);
    placed.push_back(p);
  }
  return placed;
}

TEST(GpsMatcherTest, PositionsAreInterpolatedBetweenTheBracketingFixes) {
  const std::vector<Placed> placed =
      PlaceAll({{100, 1000, 2000}, {110, 1100, 1900}, {120, 1100, 2100}},
               {At(100), At(102.5f), At(110), At(115)});
  ASSERT_EQ(placed.size(), 4u);
  const double expected[][2] = {{1000, 2000}, {1025, 1975}, {1100, 1900}, {1100, 2000}};
  for (size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(placed[i].placement, GpsPlacement::kPositioned);
    EXPECT_DOUBLE_EQ(placed[i].x, expected[i][0]);
    EXPECT_DOUBLE_EQ(placed[i].y, expected[i][1]);
  }
}

TEST(GpsMatcherTest, ReadingsOutsideTheFixesGetNoPosition) {
  const std::vector<Placed> placed =
      PlaceAll({{100, 0, 0}, {110, 10, 10}}, {At(99.5f), At(105), At(110.5f), Marker(), At(111)});
  EXPECT_EQ(placed[0].placement, GpsPlacement::kDropped);
  EXPECT_EQ(placed[1].placement, GpsPlacement::kPositioned);
  EXPECT_EQ(placed[2].placement, GpsPlacement::kFixesEnded);
  // Once the fixes have run out, markers and readings are no longer written.
  EXPECT_EQ(placed[3].placement, GpsPlacement::kFixesEnded);
  EXPECT_EQ(placed[4].placement, GpsPlacement::kFixesEnded);
}

TEST(GpsMatcherTest, LineMarkersPassWhileFixesLast) {
  const std::vector<Placed> placed = PlaceAll({{100, 0, 0}, {110, 10, 10}}, {Marker(), At(50)});
  EXPECT_EQ(placed[0].placement, GpsPlacement::kLineMarker);
  EXPECT_EQ(placed[1].placement, GpsPlacement::kDropped);
}

TEST(GpsMatcherTest, GpsTimesContinuePastMidnight) {
  // 86390 then 5 is 86405: a reading at 00:00:00 lies between them.
  const std::vector<Placed> placed =
      PlaceAll({{86390, 0, 0}, {5, 150, 0}, {10, 200, 0}}, {At(86395), At(0), At(7.5f)});
  ASSERT_EQ(placed[0].placement, GpsPlacement::kPositioned);
  EXPECT_DOUBLE_EQ(placed[0].x, 50);
  ASSERT_EQ(placed[1].placement, GpsPlacement::kPositioned);
  EXPECT_DOUBLE_EQ(placed[1].x, 100);
  ASSERT_EQ(placed[2].placement, GpsPlacement::kPositioned);
  EXPECT_DOUBLE_EQ(placed[2].x, 175);
}

TEST(GpsMatcherTest, LaterMidnightOfTheFixesIsCountedToo) {
  // The first two fixes are in order; the day changes at the third.
  const std::vector<Placed> placed =
      PlaceAll({{86380, 0, 0}, {86390, 10, 0}, {5, 25, 0}}, {At(86395), At(2)});
  ASSERT_EQ(placed[0].placement, GpsPlacement::kPositioned);
  EXPECT_DOUBLE_EQ(placed[0].x, 15);
  ASSERT_EQ(placed[1].placement, GpsPlacement::kPositioned);
  EXPECT_DOUBLE_EQ(placed[1].x, 22);
}

TEST(GpsMatcherTest, ReadingsBeforeMidnightWithFixesAfterItAreDropped) {
  // An evening reading and morning fixes: both start on day 0, so the
  // reading lies after the last fix and matching ends.
  const std::vector<Placed> placed = PlaceAll({{10, 0, 0}, {20, 10, 0}}, {At(86000), At(15)});
  // 86000 lies after the last fix of day 0; matching ends.
  EXPECT_EQ(placed[0].placement, GpsPlacement::kFixesEnded);
}

TEST(GpsMatcherTest, ReadingDaysAreCountedOnTheirOwn) {
  // Fixes across midnight, readings whose own times wrap.
  const std::vector<Placed> placed = PlaceAll(
      {{86300, 0, 0}, {86400 - 1, 99, 0}, {1, 101, 0}, {100, 200, 0}}, {At(86350), At(50.5f)});
  ASSERT_EQ(placed[0].placement, GpsPlacement::kPositioned);
  EXPECT_DOUBLE_EQ(placed[0].x, 50);
  ASSERT_EQ(placed[1].placement, GpsPlacement::kPositioned);
  EXPECT_DOUBLE_EQ(placed[1].x, 150.5);
}

TEST(GpsMatcherTest, FixesOfTheSameTimeGiveTheEarlierPosition) {
  const std::vector<Placed> placed = PlaceAll({{100, 1, 2}, {100, 3, 4}, {101, 5, 6}}, {At(100)});
  ASSERT_EQ(placed[0].placement, GpsPlacement::kPositioned);
  EXPECT_DOUBLE_EQ(placed[0].x, 1);
  EXPECT_DOUBLE_EQ(placed[0].y, 2);
}

TEST(GpsMatcherTest, FewerThanTwoFixesCannotStart) {
  for (const std::vector<GpsFix>& fixes : {std::vector<GpsFix>{}, std::vector<GpsFix>{{1, 2, 3}}}) {
    ListedFixes source(fixes);
    GpsMatcher matcher(source);
    EXPECT_FALSE(matcher.Start());
    double x = 0, y = 0;
    EXPECT_EQ(matcher.Place(At(1), x, y), GpsPlacement::kFixesEnded);
  }
}

TEST(GpsMatcherTest, ExtentCoversTheWrittenPositionsOnly) {
  ListedFixes source({{0, -5, 7}, {10, 5, 17}, {20, 100, 100}});
  GpsMatcher matcher(source);
  ASSERT_TRUE(matcher.Start());
  double x = 0, y = 0;
  matcher.Place(At(0), x, y);
  matcher.Place(At(10), x, y);
  EXPECT_DOUBLE_EQ(matcher.extent().xMin, -5);
  EXPECT_DOUBLE_EQ(matcher.extent().xMax, 5);
  EXPECT_DOUBLE_EQ(matcher.extent().yMin, 7);
  EXPECT_DOUBLE_EQ(matcher.extent().yMax, 17);
  // Only the fixes the readings need are read.
  EXPECT_EQ(source.taken(), 2u);
}

}  // namespace
}  // namespace vel
