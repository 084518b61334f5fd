// The curve walk through a pen that writes down what it is told: the runs,
// the gaps, the missing readings, the markers and the comment marks, as any
// pen (screen, plotter, raster) gets them.

#include "core/curve_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel {
namespace {

// "D x,y" a dot, "L x,y" a line to, "S" a solid stroke of a mark.
class RecordingPen final : public CurvePen {
 public:
  void DotAt(long long x, long long y) override { Add("D", x, y); }
  void LineTo(long long x, long long y) override { Add("L", x, y); }
  void Stroke(double, double, double, double) override { strokes += 1; }

  std::vector<std::string> moves;
  int strokes = 0;

 private:
  void Add(const char* what, long long x, long long y) {
    moves.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
  }
};

// A line "A" of points (station, conductivity, flags) in a store without a
// scratch file; x is 1 pixel a station from 100, y 1 pixel a value up from
// row 400.
class CurveWalkTest : public ::testing::Test {
 protected:
  void SetLine(const std::vector<DataPoint>& points) {
    for (size_t i = 0; i < points.size(); ++i) {
      ASSERT_TRUE(store.StorePoint(static_cast<int>(i) + 1, points[i]).ok());
    }
    store.profileCount = 1;
    store.pointCount = static_cast<int16_t>(points.size());
    store.lines[1].lineName = "A";
    store.lines[1].firstPoint = 1;
    store.lines[1].lastPoint = static_cast<int16_t>(points.size());
    plot.lengthMin = 0;
    plot.lengthMax = 1000;
    request.xScale = 1;
    request.yScale = 1;
    request.baseRow = 400;
  }
  std::vector<std::string> Walk() {
    RecordingPen pen;
    WalkCurve(store, plot, request, 100, pen);
    strokes = pen.strokes;
    return pen.moves;
  }
  static DataPoint P(float station, float cond, int16_t flags = point_flag::kPlain) {
    DataPoint p;
    p.station = station;
    p.conductivity = cond;
    p.flags = flags;
    return p;
  }

  ProfileStore store;
  ScreenPlotSettings plot;
  CurveRequest request;
  int strokes = 0;
};

using Moves = std::vector<std::string>;

TEST_F(CurveWalkTest, ARunIsADotThenLinesAndTheLastPointIsDottedAgain) {
  SetLine({P(0, 10), P(10, 20), P(20, 30)});
  EXPECT_EQ(Walk(), (Moves{"D 100,390", "L 110,380", "L 120,370", "D 120,370"}));
}

// Half pixels go to the even neighbour, on both axes and on either side of
// the left edge.
TEST_F(CurveWalkTest, HalfPixelsRoundToEven) {
  SetLine({P(0.5f, 10.5f), P(1.5f, 11.5f), P(2.5f, -0.5f), P(3.5f, 9.75f)});
  EXPECT_EQ(Walk(), (Moves{"D 100,390", "L 102,388", "L 102,400", "L 104,390", "D 104,390"}));
  request.xScale = -1;
  EXPECT_EQ(Walk(), (Moves{"D 100,390", "L 98,388", "L 98,400", "L 96,390", "D 96,390"}));
}

TEST_F(CurveWalkTest, AMissingReadingBreaksTheRun) {
  SetLine({P(0, 10), P(10, 7000.5f), P(20, 30)});
  EXPECT_EQ(Walk(), (Moves{"D 100,390", "D 120,370", "D 120,370"}));
}

TEST_F(CurveWalkTest, ANewSegmentJoinsByTheGapMode) {
  struct Case {
    int gapMode;
    float gapStation;  // the new segment's station after 0, 10, 20
    Moves moves;
  };
  const Case kCases[] = {
      {gap_mode::kNot, 30, {"D 100,400", "L 110,400", "L 120,400", "D 130,400", "D 130,400"}},
      {gap_mode::kYes, 90, {"D 100,400", "L 110,400", "L 120,400", "L 190,400", "D 190,400"}},
      // Auto joins a gap of at most twice the spacing before (10).
      {gap_mode::kAuto, 40, {"D 100,400", "L 110,400", "L 120,400", "L 140,400", "D 140,400"}},
      {gap_mode::kAuto, 41, {"D 100,400", "L 110,400", "L 120,400", "D 141,400", "D 141,400"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.gapMode) + " at " + std::to_string(c.gapStation));
    SetLine({P(0, 0), P(10, 0), P(20, 0), P(c.gapStation, 0, point_flag::kNewSegment)});
    request.gapMode = c.gapMode;
    EXPECT_EQ(Walk(), c.moves);
  }
}

TEST_F(CurveWalkTest, StationsOutsideTheRangeEndTheRun) {
  SetLine({P(0, 0), P(10, 0), P(20, 0), P(30, 0)});
  request.stationFrom = 10;
  request.stationTo = 20;
  EXPECT_EQ(Walk(), (Moves{"D 110,400", "L 120,400", "D 120,400", "D 120,400"}));
}

TEST_F(CurveWalkTest, MarkersAndCommentsGetTheirStrokes) {
  DataPoint comment = P(0, 0, point_flag::kComment);
  SetLine({P(0, 0), P(10, 0, point_flag::kMarker), comment, P(20, 0)});
  // The marker's arrow (3 strokes) puts the pen back on its point; the
  // comment's asterisk (4 strokes) comes after the curve.
  EXPECT_EQ(Walk(), (Moves{"D 100,400", "L 110,400", "D 110,400", "L 120,400", "D 120,400"}));
  EXPECT_EQ(strokes, 3 + 4);
  request.markers = 0;
  EXPECT_EQ(Walk(), (Moves{"D 100,400", "L 110,400", "L 120,400", "D 120,400"}));
  EXPECT_EQ(strokes, 4);
}

TEST_F(CurveWalkTest, ALineOutsideTheStoreDrawsNothing) {
  SetLine({P(0, 0)});
  request.line = 2;
  EXPECT_TRUE(Walk().empty());
  request.line = 0;
  EXPECT_TRUE(Walk().empty());
}

}  // namespace
}  // namespace vel
