#include "textout/contour_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vel {
namespace {

using namespace contour_components;

TEST(QuestionsForTest, EachGeometryAsksItsOwnQuestions) {
  struct Case {
    int geometry;
    LineQuestions questions;
  };
  const Case kCases[] = {
      {1, LineQuestions::kNone},         {2, LineQuestions::kLineCoordinate},
      {3, LineQuestions::kNone},         {4, LineQuestions::kLineCoordinate},
      {5, LineQuestions::kStraightLine}, {0, LineQuestions::kStraightLine},
      {6, LineQuestions::kStraightLine},
  };
  for (const Case& c : kCases) EXPECT_EQ(QuestionsFor(c.geometry), c.questions) << c.geometry;
}

// One line placed from the options and the answers, and where a reading at
// station 30 of it lands.
struct PlaceCase {
  const char* what;
  int geometry;
  float interval;
  float running;  // the coordinate of the last written line
  const char* lineName;
  LineAnswers answers;
  bool placed;
  float lineNumber;
  float x, y;
  float runningAfter;
};

TEST(PlaceLineTest, PlacementByGeometryAndAnswers) {
  LineAnswers coordinate40;
  coordinate40.lineCoordinate = 40;
  LineAnswers coordinateNegative;
  coordinateNegative.lineCoordinate = -7.5f;
  LineAnswers omitted;
  LineAnswers straight;  // (0,0) towards (3,4): ten units on is (6,8)
  straight.x1 = 3;
  straight.y1 = 4;
  LineAnswers straightOffset = straight;
  straightOffset.x0 = 12;
  straightOffset.x1 = 15;
  LineAnswers straightNumbered = straight;
  straightNumbered.lineNumber = 77;
  LineAnswers samePoints;
  samePoints.x0 = samePoints.x1 = 3;
  samePoints.y0 = samePoints.y1 = 4;
  LineAnswers ignored = coordinate40;  // answers the geometry does not ask for
  ignored.x1 = 3;

  const PlaceCase kCases[] = {
      {"1: the name is the Y", 1, 0, 999, "350", omitted, true, 350, 30, 350, 350},
      {"1: ignores answers", 1, 0, 0, "L5", ignored, true, 0, 30, 0, 0},
      {"3: one interval on, X", 3, 25, 75, "L1", omitted, true, 100, 100, 30, 100},
      {"2: the typed Y", 2, 0, 5, "L1", coordinate40, true, 40, 30, 40, 5},
      {"4: the typed X", 4, 25, 5, "L1", coordinateNegative, true, -7.5f, -7.5f, 30, 5},
      {"2: nothing typed omits", 2, 0, 5, "L1", omitted, false, 0, 0, 0, 5},
      {"4: nothing typed omits", 4, 0, 5, "L1", omitted, false, 0, 0, 0, 5},
      {"5: number defaults to X0", 5, 0, 5, "L1", straightOffset, true, 12, 18, 8, 5},
      {"5: the typed number", 5, 0, 5, "L1", straightNumbered, true, 77, 6, 8, 5},
      {"5: same points omit", 5, 0, 5, "L1", samePoints, false, 0, 0, 0, 5},
      {"other: as 5", 0, 0, 5, "L1", straight, true, 0, 6, 8, 5},
  };
  for (const PlaceCase& c : kCases) {
    ContourFileOptions options;
    options.surveyGeometry = c.geometry;
    options.lineInterval = c.interval;
    options.lineCoordinate = c.running;
    const std::optional<PlacedLine> placed = PlaceLine(options, c.lineName, 20, c.answers);
    EXPECT_EQ(options.lineCoordinate, c.runningAfter) << c.what;
    ASSERT_EQ(placed.has_value(), c.placed) << c.what;
    if (!placed) continue;
    EXPECT_EQ(placed->placement.geometry, c.geometry) << c.what;
    EXPECT_EQ(placed->lineNumber, c.lineNumber) << c.what;
    const MapPosition at = ReadingPosition(placed->placement, 30);
    EXPECT_FLOAT_EQ(at.x, c.x) << c.what;
    EXPECT_FLOAT_EQ(at.y, c.y) << c.what;
  }
}

TEST(PlaceLineTest, AnIntervalRunsOnFromLineToLine) {
  ContourFileOptions options;
  options.surveyGeometry = 1;
  options.lineInterval = 25;
  options.lineCoordinate = 75;
  for (float expected : {100.0f, 125.0f, 150.0f}) {
    const std::optional<PlacedLine> placed = PlaceLine(options, "L9", 0, {});
    ASSERT_TRUE(placed.has_value());
    EXPECT_EQ(placed->placement.lineCoordinate, expected);
    EXPECT_EQ(placed->lineNumber, expected);
  }
}

TEST(PlaceLineTest, StraightLineMeasuresFromTheFirstStationEitherWay) {
  ContourFileOptions options;
  options.surveyGeometry = 5;
  LineAnswers answers;
  answers.x1 = 3;
  answers.y1 = 4;
  const std::optional<PlacedLine> placed = PlaceLine(options, "L1", 20, answers);
  ASSERT_TRUE(placed.has_value());
  for (float station : {30.0f, 10.0f}) {
    const MapPosition at = ReadingPosition(placed->placement, station);
    EXPECT_FLOAT_EQ(at.x, 6) << station;
    EXPECT_FLOAT_EQ(at.y, 8) << station;
  }
}

// A point of a line along X at Y 2500 (geometry 1), its record or its skip.
struct PointCase {
  const char* what;
  int16_t flags;
  float conductivity, inphase;
  int components;
  bool withTime;
  const char* record;  // nullptr: skipped
};

TEST(ContourPointRecordTest, RecordOrSkipOfEachPoint) {
  const PointCase kCases[] = {
      {"plain, both", point_flag::kPlain, 12.5f, -3.25f, kBoth, false,
       "       100.000      2500.000     12.500     -3.250\r\n"},
      {"marker is written", point_flag::kMarker, 12.5f, -3.25f, kConductivity, false,
       "       100.000      2500.000     12.500\r\n"},
      {"new segment is written", point_flag::kNewSegment, 12.5f, -3.25f, kInphase, false,
       "       100.000      2500.000     -3.250\r\n"},
      {"with time stamp", point_flag::kPlain, 12.5f, -3.25f, kConductivity, true,
       "       100.000      2500.000     12.500   01:00:00.00\r\n"},
      {"comment", point_flag::kComment, 12.5f, -3.25f, kBoth, false, nullptr},
      {"conductivity missing", point_flag::kPlain, 7000.5f, -3.25f, kBoth, false, nullptr},
      {"7000 is a reading", point_flag::kPlain, 7000, -3.25f, kConductivity, false,
       "       100.000      2500.000   7000.000\r\n"},
      {"missing cond. skips cond.", point_flag::kPlain, 9999, 1, kConductivity, false, nullptr},
      {"missing cond., inphase written", point_flag::kPlain, 9999, 1, kInphase, false,
       "       100.000      2500.000      1.000\r\n"},
      {"missing inphase skips inphase", point_flag::kPlain, 1, 9999, kInphase, false, nullptr},
      {"missing inphase, cond. written", point_flag::kPlain, 1, 9999, kConductivity, false,
       "       100.000      2500.000      1.000\r\n"},
      {"both checks the cond. only", point_flag::kPlain, 1, 9999, kBoth, false,
       "       100.000      2500.000      1.000   9999.000\r\n"},
  };
  const LinePlacement placement{1, 2500, {}, 0};
  for (const PointCase& c : kCases) {
    const DataPoint point{100, c.conductivity, c.inphase, 3600, c.flags};
    const std::optional<std::string> record =
        ContourPointRecord(point, placement, c.components, c.withTime);
    if (c.record == nullptr) {
      EXPECT_FALSE(record.has_value()) << c.what;
    } else {
      EXPECT_EQ(record.value_or("(skipped)"), c.record) << c.what;
    }
  }
}

TEST(ContourPointRecordTest, PositionFollowsThePlacement) {
  const auto line = MakeStraightLine(0, 0, 3, 4);
  ASSERT_TRUE(line.has_value());
  const LinePlacement placement{5, 0, *line, 20};
  const DataPoint point{30, 1, 2, 0, point_flag::kPlain};
  EXPECT_EQ(ContourPointRecord(point, placement, kBoth, false),
            "         6.000         8.000      1.000      2.000\r\n");
}

}  // namespace
}  // namespace vel
