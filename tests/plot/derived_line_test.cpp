// The new lines of Modify: differences, the total field and both in one step.

#include "plot/derived_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/store_lines.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

class DerivedLineTest : public ::testing::Test {
 protected:
  int Add(const std::string& name, char component, const std::vector<DataPoint>& points) {
    const ProfileLine line{.lineName = name,
                           .component = component,
                           .mode = 'H',
                           .orientation = '2',
                           .directionCode = 1,
                           .surveyDate = {12, 5, 1996},
                           .surveyTime = {1430, 5}};
    return AppendLine(store, line, points, Tally::kNothingElse);
  }

  std::vector<DataPoint> Points(int line) const {
    std::vector<DataPoint> points;
    for (int i = store.lines[line].firstPoint; i <= store.lines[line].lastPoint; ++i) {
      DataPoint p;
      EXPECT_TRUE(store.FetchPoint(i, p).ok());
      points.push_back(p);
    }
    return points;
  }

  static DataPoint At(float station, float q, float i, int16_t flags = 0, float time = 0) {
    return {station, q, i, time, flags};
  }

  ProfileStore store;
};

TEST_F(DerivedLineTest, LineMinusItsCopyIsZeroAtTheSameStations) {
  const std::vector<DataPoint> points{At(0, 10, 2, 2, 100), At(5, 12, 3, 1, 101),
                                      At(5, 10001, 10001, point_flag::kComment),
                                      At(10, 9, 1, 0, 102)};
  const int a = Add("A", 'B', points);
  const int b = Add("B", 'B', points);
  Result<bool> same = SameGeometry(store, a, b);
  ASSERT_TRUE(same.ok());
  EXPECT_TRUE(*same);
  Result<int> made = AppendDerivedLine(store, ModifyKind::kSubtract, a, b, "AX");
  ASSERT_TRUE(made.ok());
  EXPECT_EQ(*made, 3);
  EXPECT_EQ(store.profileCount, 3);
  const std::vector<DataPoint> expected{At(0, 0, 0, 2, 100), At(5, 0, 0, 1, 101),
                                        At(5, 10001, 10001, point_flag::kComment),
                                        At(10, 0, 0, 0, 102)};
  EXPECT_EQ(Points(3), expected);
  const ProfileLine& line = store.lines[3];
  EXPECT_EQ(line.lineName, "AX");
  EXPECT_EQ(line.component, 'B');
  EXPECT_EQ(line.mode, 'H');
  EXPECT_EQ(line.orientation, '2');
  EXPECT_EQ(line.directionCode, 1);
  EXPECT_EQ(line.surveyDate, (std::array<int16_t, 3>{12, 5, 1996}));
  EXPECT_EQ(line.firstPoint, 9);
  EXPECT_EQ(line.lastPoint, 12);
  EXPECT_EQ(store.pointCount, 12);
}

struct GeometryCase {
  const char* label;
  std::vector<DataPoint> second;
  bool same;
};

TEST_F(DerivedLineTest, GeometryMustMatchStationByStation) {
  const std::vector<DataPoint> first{At(0, 1, 1), At(5, 1, 1), At(10, 1, 1)};
  const GeometryCase cases[] = {
      {"Same", {At(0, 5, 5), At(5, 5, 5), At(10, 5, 5)}, true},
      {"OneStationDiffers", {At(0, 5, 5), At(6, 5, 5), At(10, 5, 5)}, false},
      {"OtherEnd", {At(0, 5, 5), At(5, 5, 5), At(15, 5, 5)}, false},
      {"Shorter", {At(0, 5, 5), At(10, 5, 5)}, false},
      {"CommentsDoNotCount",
       {At(0, 5, 5), At(0, 10001, 10001, point_flag::kComment), At(5, 5, 5), At(10, 5, 5)},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    store.ResetStore();
    const int a = Add("A", 'B', first);
    const int b = Add("B", 'B', c.second);
    Result<bool> same = SameGeometry(store, a, b);
    ASSERT_TRUE(same.ok());
    EXPECT_EQ(*same, c.same);
  }
}

TEST_F(DerivedLineTest, MissingReadingInEitherLineGives7001) {
  const int a = Add("A", 'B', {At(0, 9999, 2), At(5, 10, 2), At(10, 10, 2)});
  const int b = Add("B", 'B', {At(0, 1, 1), At(5, 1, 9999), At(10, 1, 1)});
  ASSERT_TRUE(AppendDerivedLine(store, ModifyKind::kSubtract, a, b, "D").ok());
  const std::vector<DataPoint> points = Points(3);
  EXPECT_EQ(points[0].conductivity, 7001);
  EXPECT_EQ(points[0].inphase, 7001);
  EXPECT_EQ(points[1].conductivity, 7001);
  EXPECT_EQ(points[1].inphase, 7001);
  EXPECT_EQ(points[2].conductivity, 9);
  EXPECT_EQ(points[2].inphase, 1);
}

TEST_F(DerivedLineTest, OneComponentLinesKeepTheOtherFieldAndIgnoreItsValue) {
  // A conductivity line: its inphase field says nothing, even 9999.
  const int a = Add("A", 'Q', {At(0, 10, 9999), At(5, 12, 9999)});
  const int b = Add("B", 'Q', {At(0, 4, 0), At(5, 2, 0)});
  ASSERT_TRUE(AppendDerivedLine(store, ModifyKind::kSubtract, a, b, "D").ok());
  const std::vector<DataPoint> points = Points(3);
  EXPECT_EQ(points[0].conductivity, 6);
  EXPECT_EQ(points[1].conductivity, 10);
  EXPECT_EQ(store.lines[3].component, 'Q');
}

TEST_F(DerivedLineTest, TotalFieldOfTenAndTwoIsAbout3Point27) {
  const int a = Add("A", 'B', {At(0, 10, 2), At(5, 7500, 1), At(5, 10001, 10001, -1)});
  ASSERT_TRUE(AppendDerivedLine(store, ModifyKind::kAdd, a, a, "T").ok());
  const std::vector<DataPoint> points = Points(2);
  EXPECT_FLOAT_EQ(points[0].inphase, std::sqrt(2.59f * 2.59f + 4.0f));
  EXPECT_NEAR(points[0].inphase, 3.27f, 0.005f);
  EXPECT_EQ(points[0].conductivity, 0);
  EXPECT_EQ(points[1].inphase, 7001);
  EXPECT_EQ(points[2].flags, point_flag::kComment);
  EXPECT_EQ(points[2].inphase, 10001);  // the comment keeps its number
  EXPECT_EQ(store.lines[2].component, 'I');
  EXPECT_EQ(ProfileStore::CommentNumber(points[2], 'I'), 1);
}

TEST_F(DerivedLineTest, BothSubtractsThenTakesTheTotalField) {
  const int a = Add("A", 'B', {At(0, 20, 5)});
  const int b = Add("B", 'B', {At(0, 10, 3)});
  ASSERT_TRUE(AppendDerivedLine(store, ModifyKind::kBoth, a, b, "T").ok());
  const std::vector<DataPoint> points = Points(3);
  EXPECT_FLOAT_EQ(points[0].inphase, std::sqrt(2.59f * 2.59f + 2.0f * 2.0f));
  EXPECT_EQ(points[0].conductivity, 0);
}

TEST_F(DerivedLineTest, StoreEndCutsTheNewLineShort) {
  TempDir dir;
  ASSERT_TRUE(store.OpenScratch(dir.str()).ok());
  std::vector<DataPoint> points;
  for (int i = 0; i < 5; ++i) points.push_back(At(static_cast<float>(i), 1, 1));
  const int a = Add("A", 'B', points);
  store.pointCount = kMaxPoints - 2;  // room for two more points
  ASSERT_TRUE(AppendDerivedLine(store, ModifyKind::kSubtract, a, a, "S").ok());
  EXPECT_EQ(store.lines[2].firstPoint, kMaxPoints - 1);
  EXPECT_EQ(store.lines[2].lastPoint, kMaxPoints);
  EXPECT_EQ(store.pointCount, kMaxPoints);
  // Nothing left: no line is made.
  Result<int> none = AppendDerivedLine(store, ModifyKind::kSubtract, a, a, "T");
  EXPECT_FALSE(none.ok());
  EXPECT_EQ(store.profileCount, 2);
}

TEST_F(DerivedLineTest, FailureToStoreLeavesTheStoreAsItWas) {
  // Without a scratch file no point above 6000 can be stored.
  const int a = Add("A", 'B', {At(0, 1, 1), At(5, 1, 1)});
  store.pointCount = kMemoryPoints - 1;
  Result<int> made = AppendDerivedLine(store, ModifyKind::kSubtract, a, a, "S");
  EXPECT_FALSE(made.ok());
  EXPECT_EQ(store.profileCount, 1);
  EXPECT_EQ(store.pointCount, kMemoryPoints - 1);
}

}  // namespace
}  // namespace vel::testing
