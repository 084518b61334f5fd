/*
 * Checks the arithmetic of station corrections on bare vectors of stations and flags, without a
 * screen or a store. Flags decide where a line splits into segments and which points the increment
 * passes over; shifting, stretching and reversing look at the stations alone. The corrections work
 * in place, and those that can overflow compute the whole result before they change the vector, so
 * false means the stations are as they were. Typed text becomes a station value or nothing.
 */
#include "plot/station_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/profile_store.h"

namespace vel {
namespace {

using Stations = std::vector<float>;
using Flags = std::vector<int16_t>;

constexpr int16_t kPlain = point_flag::kPlain;
constexpr int16_t kMarker = point_flag::kMarker;
constexpr int16_t kNew = point_flag::kNewSegment;
constexpr int16_t kMarkerNew = point_flag::kMarkerNewSegment;
constexpr int16_t kComment = point_flag::kComment;
constexpr float kBig = std::numeric_limits<float>::max();

// Segments are pairs of first and last index, counted from 0 and both included. The first point
// opens a segment whatever its flag, and a flag closes the segment before it: starts at 2 and 4 in
// six points give 0-1, 2-3 and 4-5. A start on the last point would make a segment of one point
// there and is passed over.
TEST(StationSegmentsTest, SegmentsStartAtTheFirstPointAndAtFlagsAboveOne) {
  struct Case {
    const char* name;
    Flags flags;
    std::vector<StationSegment> segments;
  } const kCases[] = {
      {"no points", {}, {}},
      {"one point", {kNew}, {{0, 0}}},
      {"plain line", {kPlain, kMarker, kComment, kPlain}, {{0, 3}}},
      {"a start flag on the first point", {kNew, kPlain, kPlain}, {{0, 2}}},
      {"new segment and marker-segment",
       {kPlain, kPlain, kNew, kPlain, kMarkerNew, kPlain},
       {{0, 1}, {2, 3}, {4, 5}}},
      {"markers alone start nothing", {kPlain, kMarker, kPlain, kMarker}, {{0, 3}}},
      {"a start flag on the last point starts nothing", {kPlain, kPlain, kNew}, {{0, 2}}},
      {"two starts in a row", {kPlain, kNew, kNew, kPlain}, {{0, 0}, {1, 1}, {2, 3}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SegmentsOf(c.flags), c.segments);
  }
}

TEST(StationShiftTest, EveryStationMovesByTheDelta) {
  Stations stations{0, 10, 25, 50};
  ASSERT_TRUE(ShiftStations(stations, 100));
  EXPECT_EQ(stations, (Stations{100, 110, 125, 150}));
  ASSERT_TRUE(ShiftStations(stations, -150));
  EXPECT_EQ(stations, (Stations{-50, -40, -25, 0}));
}

// 3e38 + 3e38 is beyond the float range of about 3.4e38. The first station alone could have moved,
// so its unchanged 0 shows that nothing is stored before the whole line has been checked.
TEST(StationShiftTest, AShiftThatOverflowsChangesNothing) {
  Stations stations{0, 3e38f, 1};
  EXPECT_FALSE(ShiftStations(stations, 3e38f));
  EXPECT_EQ(stations, (Stations{0, 3e38f, 1}));
}

// A station becomes first + (station - first) * (newLast - first) / (last - first): from 100, 120,
// 140 to a final of 120 the factor is 20 / 40, and 120 becomes 110. Equal ends would divide by
// zero, so the points are spread evenly instead: from 5 to 35 over four points the step is 30 / 3
// = 10.
TEST(StationStretchTest, StretchesFromTheFirstStation) {
  struct Case {
    const char* name;
    Stations stations;
    float newLast;
    Stations expected;
  } const kCases[] = {
      {"doubling 0..50", {0, 10, 25, 50}, 100, {0, 20, 50, 100}},
      {"halving from a start of 100", {100, 120, 140}, 120, {100, 110, 120}},
      {"reversing the direction", {10, 15, 20}, 0, {10, 5, 0}},
      {"falling stations", {50, 40, 0}, 25, {50, 45, 25}},
      {"all at 0 spread evenly", {0, 0, 0, 0, 0}, 100, {0, 25, 50, 75, 100}},
      {"equal ends spread evenly, inner points ignored", {5, 7, 2, 5}, 35, {5, 15, 25, 35}},
      {"one point takes the new final", {3}, 8, {8}},
      {"no points", {}, 8, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Stations stations = c.stations;
    ASSERT_TRUE(StretchStations(stations, c.newLast));
    ASSERT_EQ(stations.size(), c.expected.size());
    for (size_t k = 0; k < stations.size(); ++k) EXPECT_FLOAT_EQ(stations[k], c.expected[k]) << k;
  }
}

TEST(StationStretchTest, AStretchThatOverflowsChangesNothing) {
  // An inner point far beyond the line's end goes beyond the single range
  // when the end is stretched to the largest single.
  Stations stations{0, 1000, 1};
  EXPECT_FALSE(StretchStations(stations, kBig));
  EXPECT_EQ(stations, (Stations{0, 1000, 1}));
}

// The increment is the distance between the ends divided by the steps between points that are not
// comments: 100 to 110 with three such points gives 10 / 2 = 5. With fewer than two of them there
// is no step to divide by, and it is 0.
TEST(StationIncrementTest, CurrentIncrementLeavesCommentPointsOut) {
  struct Case {
    const char* name;
    Stations stations;
    Flags flags;
    float increment;
  } const kCases[] = {
      {"even spacing", {0, 10, 20, 30}, {kNew, kPlain, kPlain, kPlain}, 10},
      {"a comment point", {100, 105, 105, 110}, {kPlain, kPlain, kComment, kPlain}, 5},
      {"falling stations", {30, 20, 10}, {kPlain, kPlain, kPlain}, -10},
      {"one point", {7}, {kPlain}, 0},
      {"two points, one a comment", {7, 7}, {kPlain, kComment}, 0},
      {"no points", {}, {}, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(CurrentIncrement(c.stations, c.flags), c.increment);
  }
}

// Only the first station is taken from the old ones. Each later point adds the increment to the
// station before it, except a comment point, which repeats that station: 0, 0, 0, 2.5, 5 for two
// comments after the first point.
TEST(StationIncrementTest, RespacingGivesCommentPointsTheStationBefore) {
  struct Case {
    const char* name;
    Stations stations;
    Flags flags;
    float increment;
    Stations expected;
  } const kCases[] = {
      {"from 100 with a comment point in the middle",
       {100, 101, 102, 103, 104},
       {kNew, kPlain, kComment, kPlain, kMarker},
       5,
       {100, 105, 105, 110, 115}},
      {"two comments in a row",
       {0, 1, 2, 3, 4},
       {kPlain, kComment, kComment, kPlain, kPlain},
       2.5f,
       {0, 0, 0, 2.5f, 5}},
      {"a negative increment", {50, 0, 0}, {kPlain, kPlain, kPlain}, -10, {50, 40, 30}},
      {"one point stays", {42}, {kPlain}, 5, {42}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Stations stations = c.stations;
    ASSERT_TRUE(RespaceStations(stations, c.flags, c.increment));
    EXPECT_EQ(stations, c.expected);
  }
}

// The second station, 2e38, would still fit; the third, 4e38, does not, and the second must then
// stay 1.
TEST(StationIncrementTest, RespacingThatOverflowsChangesNothing) {
  Stations stations{0, 1, 2, 3};
  const Flags flags{kPlain, kPlain, kPlain, kPlain};
  EXPECT_FALSE(RespaceStations(stations, flags, 2e38f));
  EXPECT_EQ(stations, (Stations{0, 1, 2, 3}));
}

TEST(StationReverseTest, TheOrderOfStationsIsReversed) {
  Stations stations{0, 10, 20};
  ReverseStations(stations);
  EXPECT_EQ(stations, (Stations{20, 10, 0}));
  Stations uneven{1, 2, 4, 8};
  ReverseStations(uneven);
  EXPECT_EQ(uneven, (Stations{8, 4, 2, 1}));
}

// An empty result tells the caller to keep the old station. 1e40 fits a double but not a float,
// and 1e99999 fits neither; both count as no number.
TEST(TypedStationTest, KeepsTheOldValueForTextsWithoutAUsableNumber) {
  struct Case {
    const char* text;
    std::optional<float> value;
  } const kCases[] = {
      {"100", 100.0f},
      {"-12.5", -12.5f},
      {" 7", 7.0f},
      {"0", 0.0f},
      {" 0 ", 0.0f},
      {"1E3", 1000.0f},
      {"15abc", 15.0f},  // the leading number, as everywhere
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"NaN", std::nullopt},
      {"inf", std::nullopt},
      {"0.0", std::nullopt},  // a value of 0 is taken only from "0"
      {"-0", std::nullopt},
      {"1e-50", std::nullopt},  // too small for a single: 0, not typed as "0"
      {"1e40", std::nullopt},
      {"-1e40", std::nullopt},
      {"1e99999", std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const std::optional<float> typed = TypedStation(c.text);
    EXPECT_EQ(typed, c.value);
    if (typed) {
      EXPECT_TRUE(std::isfinite(*typed));
    }
  }
}

}  // namespace
}  // namespace vel
