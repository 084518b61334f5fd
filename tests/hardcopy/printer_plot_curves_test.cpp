// Sampling a line's curve into columns: readings in the same or the next
// column, gaps bridged by interpolation in both directions, missing
// readings, new segments, the station window and the comment columns.

#include "hardcopy/printer_plot_curves.h"

#include <gtest/gtest.h>

#include <vector>

#include "hardcopy/dot_matrix_band.h"
#include "tests/support/store_lines.h"

namespace vel {
namespace {

using testing::AppendLine;
using testing::Tally;

DataPoint At(float station, float conductivity, int16_t flags = point_flag::kPlain) {
  return {station, conductivity, conductivity / 10, 0, flags};
}

class CurveSampling : public ::testing::Test {
 protected:
  CurveSampling() {
    // Stations 0..100 over columns 11..211: two columns per station unit.
    g.left = 11, g.right = 211, g.sx = 2;
  }

  CurveSlot Sample(const std::vector<DataPoint>& points, float lengthMin = 0, float lengthMax = 100,
                   CurveField field = CurveField::kConductivity) {
    const int line = AppendLine(store, ProfileLine{.lineName = "L1"}, points, Tally::kNothingElse);
    CurveSlot slot;
    sampleCurveColumns(store, line, field, 50, lengthMin, lengthMax, g, slot, comments);
    return slot;
  }

  // The columns that hold a value.
  static std::vector<int> Filled(const CurveSlot& slot) {
    std::vector<int> columns;
    for (size_t c = 0; c < slot.columns.size(); ++c)
      if (slot.columns[c] != kNoCurveValue) columns.push_back(static_cast<int>(c));
    return columns;
  }

  ProfileStore store;
  DotPlotGeometry g;
  std::vector<int> comments;
};

TEST_F(CurveSampling, AGapIsBridgedStepByStepTowardsTheNextReading) {
  // 10 at column 21, 30 at column 25: columns 22..25 take 40, 35, 30, 25.
  const CurveSlot slot = Sample({At(5, 10), At(7, 30)});
  EXPECT_EQ(Filled(slot), (std::vector<int>{21, 22, 23, 24, 25}));
  EXPECT_FLOAT_EQ(slot.columns[21], 40);
  EXPECT_FLOAT_EQ(slot.columns[22], 40);
  EXPECT_FLOAT_EQ(slot.columns[23], 35);
  EXPECT_FLOAT_EQ(slot.columns[24], 30);
  EXPECT_FLOAT_EQ(slot.columns[25], 25);
  EXPECT_TRUE(slot.conductivity);
}

TEST_F(CurveSampling, AWalkBackAlongThePaperIsBridgedLeftwards) {
  const CurveSlot slot = Sample({At(7, 30), At(5, 10)});
  EXPECT_EQ(Filled(slot), (std::vector<int>{21, 22, 23, 24, 25}));
  EXPECT_FLOAT_EQ(slot.columns[25], 20);
  EXPECT_FLOAT_EQ(slot.columns[24], 20);
  EXPECT_FLOAT_EQ(slot.columns[23], 25);
  EXPECT_FLOAT_EQ(slot.columns[21], 35);
}

TEST_F(CurveSampling, ReadingsInTheSameOrNextColumnArePassedOver) {
  // 5.2 and 5.4 fall into columns 21 and 22 of the reading at 5 (column 21).
  const CurveSlot slot = Sample({At(5, 10), At(5.2f, 20), At(5.4f, 30), At(7, 40)});
  EXPECT_FLOAT_EQ(slot.columns[21], 40);
  EXPECT_EQ(Filled(slot), (std::vector<int>{21, 22, 23, 24, 25}));
  // The bridge starts from the reading just before (30 at 5.4), not from C's.
  EXPECT_FLOAT_EQ(slot.columns[22], 20);
  EXPECT_FLOAT_EQ(slot.columns[25], 12.5f);
}

TEST_F(CurveSampling, MissingReadingsAndNewSegmentsBreakTheCurve) {
  const struct {
    const char* name;
    DataPoint breaker;
  } kCases[] = {
      {"missing", At(10, 7000.5f)},
      {"new segment", At(10, 20, point_flag::kNewSegment)},
      {"new segment with marker", At(10, 20, point_flag::kMarkerNewSegment)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    store.ResetStore();
    const CurveSlot slot = Sample({At(5, 10), c.breaker, At(20, 10)});
    // Nothing joins the reading at column 21 to what follows at 31 or later.
    for (int column = 22; column < 31; ++column)
      EXPECT_EQ(slot.columns[static_cast<size_t>(column)], kNoCurveValue) << column;
    EXPECT_NE(slot.columns[51], kNoCurveValue);
  }
}

TEST_F(CurveSampling, ABreakingReadingStartsTheNextRunOnlyWhenItHasAValue) {
  const CurveSlot slot = Sample({At(5, 10), At(10, 20, point_flag::kNewSegment), At(12, 20)});
  EXPECT_FLOAT_EQ(slot.columns[31], 30) << "the segment's first reading is stored";
  EXPECT_EQ(Filled(slot), (std::vector<int>{21, 31, 32, 33, 34, 35}));
}

TEST_F(CurveSampling, OnlyStationsWithinTheWindowAreSampled) {
  const CurveSlot slot = Sample({At(0, 10), At(10, 10), At(60, 10), At(70, 10)}, 20, 80);
  // Stations 0 and 10 lie before lengthMin; the run starts at 60.
  EXPECT_EQ(Filled(slot).front(), 11 + 80);
  EXPECT_EQ(slot.columns[10], kNoCurveValue);
  EXPECT_EQ(slot.columns[11], kNoCurveValue);
}

TEST_F(CurveSampling, CommentPointsMarkTheirColumnOrTheCurrentOne) {
  const float comment = kCommentBase + 1;
  Sample({At(4, comment, point_flag::kComment), At(5, 10), At(8, 7500),
          At(9, comment, point_flag::kComment), At(10, 10), At(12, comment, point_flag::kComment),
          At(20, 10)});
  // Before the first reading nothing is marked; after a missing reading a
  // comment marks its own column (29), within a run the run's column (31).
  EXPECT_EQ(comments, (std::vector<int>{29, 31}));
}

TEST_F(CurveSampling, TheInphaseCurveTakesTheInphaseValues) {
  const CurveSlot slot = Sample({At(5, 100), At(7, 300)}, 0, 100, CurveField::kInphase);
  EXPECT_FALSE(slot.conductivity);
  EXPECT_FLOAT_EQ(slot.columns[21], 40);  // 50 - 10
}

TEST_F(CurveSampling, ColumnsOutOfTheRasterAreNeverWritten) {
  g.left = 1900, g.right = 1981, g.sx = 1e6f;
  const CurveSlot slot = Sample({At(0, 10), At(1, 10), At(100, 10)});
  EXPECT_EQ(slot.columns.size(), static_cast<size_t>(kBandColumns));
  EXPECT_EQ(Filled(slot), (std::vector<int>{1900}));
}

}  // namespace
}  // namespace vel
