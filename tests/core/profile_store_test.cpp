/*
 * Checks how a profile store splits its numbered points between memory (1 to 6000) and a scratch
 * file (6001 to 32000), writing through one call and reading back through another. Some tests also
 * read, rewrite or cut the scratch file directly, so its byte layout is pinned as well as the
 * round trip. Around the points stand the counters, the extents of the readings, comment points
 * and line names, which have their own reset rules. A store needs OpenScratch before any point
 * above 6000 can be used; the last tests cover how that file is claimed, shared, released and
 * deleted.
 */
#include "core/profile_store.h"

#include "core/scratch_file.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace vel {
namespace {

using testing::TempDir;

// Arguments follow the field order of DataPoint, so the time comes before the flags. Left out,
// they give a plain point at time 0.
DataPoint Reading(float station, float conductivity, float inphase, float timeOfDay = 0,
                  int16_t flags = point_flag::kPlain) {
  return {station, conductivity, inphase, timeOfDay, flags};
}

// A point that differs in every field from its neighbours.
DataPoint Numbered(int index) {
  // All values derived from f are exact in a float: for index 32000, f + 0.25f needs 17 of the 24
  // significant bits. That is why the tests can compare points with == and no tolerance.
  const float f = static_cast<float>(index);
  // For the positive indexes used here the flags run 0 to 3, so a numbered point does not carry
  // the comment flag, which is -1.
  return Reading(f * 0.5f, f + 0.25f, -f, f * 2.0f, static_cast<int16_t>(index % 4));
}

// Gives each test a fresh directory and a store whose scratch file is already open there. A failed
// open is fatal in SetUp, and the test body is then skipped.
class ProfileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(store.OpenScratch(dir.str()).ok()); }

  // Reads the file by name while the store still has it open, so what a test sees here is what the
  // store has already written out, not what it may still hold.
  std::string ScratchBytes() const { return dir.read("VEL72KRT.TMP"); }

  // Declared before the store so that the store, which has a file open in this directory, is
  // destroyed first.
  TempDir dir;
  ProfileStore store;
};

TEST_F(ProfileStoreTest, PointsUpTo6000StayInMemory) {
  ASSERT_TRUE(store.StorePoint(1, Numbered(1)).ok());
  ASSERT_TRUE(store.StorePoint(6000, Numbered(6000)).ok());
  // Opening leaves the file empty, and storing point 6000, the last one in memory, must not grow
  // it.
  EXPECT_EQ(ScratchBytes().size(), 0u);

  DataPoint back;
  ASSERT_TRUE(store.FetchPoint(6000, back).ok());
  EXPECT_EQ(back, Numbered(6000));
  ASSERT_TRUE(store.FetchPoint(1, back).ok());
  EXPECT_EQ(back, Numbered(1));
}

TEST(ProfileStoreNoScratchTest, MemoryPointsWorkWithoutAScratchFile) {
  ProfileStore store;
  EXPECT_EQ(store.scratchPath(), "");
  ASSERT_TRUE(store.StorePoint(6000, Numbered(6000)).ok());
  DataPoint back;
  ASSERT_TRUE(store.FetchPoint(6000, back).ok());
  EXPECT_EQ(back, Numbered(6000));

  // Without a scratch file the first point beyond memory is refused with a code. The failed fetch
  // must also leave the caller's point as it was, hence the preset value.
  EXPECT_EQ(store.StorePoint(6001, Numbered(6001)).code, err::kBadFileNameNumber);
  back = Numbered(3);
  EXPECT_EQ(store.FetchPoint(6001, back).code, err::kBadFileNameNumber);
  EXPECT_EQ(back, Numbered(3));
}

TEST_F(ProfileStoreTest, Point6001IsTheFirstLittleEndianRecord) {
  ASSERT_TRUE(store.StorePoint(6001, Reading(100.5f, -12.25f, 0.5f, 3601.0f, 3)).ok());
  ASSERT_TRUE(store.StorePoint(6002, Reading(0, 0, 0, 0, point_flag::kComment)).ok());
  const std::string bytes = ScratchBytes();
  // Two records were stored, yet the file is longer: it grows by kGrowRecords at a time. A record
  // is four 4-byte floats and a 2-byte flag, 18 bytes with no padding.
  ASSERT_EQ(bytes.size(), 18u * ScratchFile::kGrowRecords);
  const std::vector<uint8_t> expected = {
      0x00, 0x00, 0xC9, 0x42,  // station 100.5
      0x00, 0x00, 0x44, 0xC1,  // conductivity -12.25
      0x00, 0x00, 0x00, 0x3F,  // inphase 0.5
      0x00, 0x10, 0x61, 0x45,  // timeOfDay 3601
      0x03, 0x00,              // flags 3, low byte first
  };
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 18), expected);
  // Point 6002 is the second record, at bytes 18 to 35. Its flags follow 16 bytes of floats, so
  // they sit at 34 and 35, and -1 fills both with 0xFF.
  EXPECT_EQ(static_cast<uint8_t>(bytes[34]), 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(bytes[35]), 0xFF);
}

TEST_F(ProfileStoreTest, RecordsWrittenByOthersAreDecodedLittleEndian) {
  // Storing the point first makes the file long enough to hold record 2, so the rewrite below
  // replaces bytes instead of extending the file.
  ASSERT_TRUE(store.StorePoint(6002, Reading(1, 1, 1)).ok());
  {
    // Record 2 rewritten behind the store's back, as an old run left it.
    std::fstream file(dir.file("VEL72KRT.TMP"), std::ios::in | std::ios::out | std::ios::binary);
    // Record offset is (index - 6001) * 18, which is 18 for point 6002.
    file.seekp(18);
    const uint8_t record[18] = {0x00, 0x00, 0x20, 0x41,  // 10
                                0x00, 0x00, 0x80, 0xBF,  // -1
                                0x00, 0x40, 0x1C, 0x46,  // 10000
                                0x00, 0x00, 0x00, 0x00,  // 0
                                0x02, 0x00};
    // The bytes reach the file at the latest when the stream closes at the end of this block, so
    // the block must end before the fetch. The fetch then has to return the new bytes and not the
    // (1, 1, 1) stored earlier.
    file.write(reinterpret_cast<const char*>(record), sizeof record);
  }
  DataPoint back;
  ASSERT_TRUE(store.FetchPoint(6002, back).ok());
  EXPECT_EQ(back, Reading(10.0f, -1.0f, 10000.0f, 0.0f, point_flag::kNewSegment));
}

TEST_F(ProfileStoreTest, ALineAcrossTheMemoryBoundaryReadsBackUnchanged) {
  // Points 5990 to 6000 go to memory and 6001 to 6010 to the file. Those ten records fit in the
  // first growth step, so the size checked next is a single step.
  for (int i = 5990; i <= 6010; ++i) ASSERT_TRUE(store.StorePoint(i, Numbered(i)).ok()) << i;
  EXPECT_EQ(ScratchBytes().size(), 18u * ScratchFile::kGrowRecords);
  for (int i = 5990; i <= 6010; ++i) {
    DataPoint back;
    ASSERT_TRUE(store.FetchPoint(i, back).ok()) << i;
    EXPECT_EQ(back, Numbered(i)) << i;
  }
}

TEST_F(ProfileStoreTest, ThePoint32000IsTheLastRecord) {
  ASSERT_TRUE(store.StorePoint(kMaxPoints, Numbered(kMaxPoints)).ok());
  DataPoint back;
  ASSERT_TRUE(store.FetchPoint(kMaxPoints, back).ok());
  EXPECT_EQ(back, Numbered(kMaxPoints));
  // Point 32000 is record 32000 - 6000 = 26000, and the file ends exactly there: growth must not
  // run past the last point.
  EXPECT_EQ(ScratchBytes().size(), 26000u * 18u);
}

TEST_F(ProfileStoreTest, PointsNeverStoredReadAsZeros) {
  ASSERT_TRUE(store.StorePoint(6005, Numbered(6005)).ok());
  // Covers memory, the records before and after the one written, and the last possible point. All
  // read as zeros with an ok status, so a caller cannot tell an unstored point from a stored zero
  // point.
  for (int i : {1, 6000, 6001, 6004, 6006, kMaxPoints}) {
    // Preset to something other than zeros, so a fetch that reports ok without filling the point
    // is caught.
    DataPoint back = Numbered(7);
    ASSERT_TRUE(store.FetchPoint(i, back).ok()) << i;
    EXPECT_EQ(back, DataPoint{}) << i;
  }
}

TEST_F(ProfileStoreTest, IndexesOutOfRangeAreRefusedAndTouchNothing) {
  ASSERT_TRUE(store.StorePoint(1, Numbered(1)).ok());
  ASSERT_TRUE(store.StorePoint(kMaxPoints, Numbered(kMaxPoints)).ok());
  // The extreme values matter because the range check has to come before any offset arithmetic:
  // INT_MIN - 6000, for example, would overflow, which is undefined for int.
  for (int index : {0, -1, -6000, kMaxPoints + 1, INT_MAX, INT_MIN}) {
    EXPECT_EQ(store.StorePoint(index, Numbered(9)).code, err::kBadFileNameNumber) << index;
    DataPoint back = Numbered(5);
    EXPECT_EQ(store.FetchPoint(index, back).code, err::kBadFileNameNumber) << index;
    EXPECT_EQ(back, Numbered(5)) << index;
    // For a refused index the field fetch leaves the value alone, so a caller that does not preset
    // it has nothing meaningful to read.
    float value = 42.0f;
    store.FetchPointField(index, 1, value);
    EXPECT_EQ(value, 42.0f) << index;
  }
  DataPoint back;
  ASSERT_TRUE(store.FetchPoint(1, back).ok());
  EXPECT_EQ(back, Numbered(1));
  ASSERT_TRUE(store.FetchPoint(kMaxPoints, back).ok());
  EXPECT_EQ(back, Numbered(kMaxPoints));
}

TEST_F(ProfileStoreTest, FetchPointFieldPicksOneField) {
  const DataPoint point = Reading(12.5f, 30.25f, -4.5f, 45000.5f, point_flag::kMarker);
  const DataPoint comment = Reading(13.0f, 10007.0f, 10007.0f, 0.0f, point_flag::kComment);
  struct Case {
    int field;
    float expected;  // from `point`
  };
  // Field numbers do not follow the struct: 4 is the flags and 5 the time, although the time is
  // stored first. The flags come back as a float, so the marker flag reads as 1.0. Numbers outside
  // 1 to 5 leave the preset 99 in place.
  const Case kCases[] = {{1, 12.5f},    {2, 30.25f}, {3, -4.5f}, {4, 1.0f},
                         {5, 45000.5f}, {0, 99.0f},  {6, 99.0f}, {-1, 99.0f}};
  for (int index : {100, 20000}) {  // one in memory, one in the scratch file
    ASSERT_TRUE(store.StorePoint(index, point).ok());
    ASSERT_TRUE(store.StorePoint(index + 1, comment).ok());
    for (const Case& c : kCases) {
      float value = 99.0f;
      store.FetchPointField(index, c.field, value);
      EXPECT_EQ(value, c.expected) << "point " << index << " field " << c.field;
    }
    float flags = 0;
    store.FetchPointField(index + 1, 4, flags);
    EXPECT_EQ(flags, -1.0f) << "comment point " << index + 1;
  }
}

// The empty extents are inverted, with each low above its high, so that the first accepted reading
// can replace both ends. Code that shows a range must first make sure there are readings: points
// minus comments, since a comment point counts in both counters.
TEST(ProfileStoreExtentsTest, AnEmptyStoreHasTheEmptyExtents) {
  ProfileStore store;
  EXPECT_EQ(store.extents.lowStation, 1e20f);
  EXPECT_EQ(store.extents.highStation, -1e20f);
  EXPECT_EQ(store.extents.lowCond, 9000.0f);
  EXPECT_EQ(store.extents.highCond, -9000.0f);
  EXPECT_EQ(store.extents.lowInphase, 9000.0f);
  EXPECT_EQ(store.extents.highInphase, -9000.0f);
  EXPECT_EQ(store.pointCount - store.commentCount, 0);
}

// The component decides which values count: 'B' both, 'I' only the inphase, 'Q' only the
// conductivity. The station counts in every case. With 'B', one value of 8000 or more drops the
// other too: (5, 8000, 1) widens the station to 5 but does not bring in the inphase 1.
TEST(ProfileStoreExtentsTest, ReadingsWidenTheExtentsTheirComponentAllows) {
  struct Case {
    const char* what;
    std::vector<std::pair<DataPoint, char>> readings;
    DataExtents expected;
  };
  // Supplies the expected limits for values that a case must leave untouched.
  const DataExtents empty;
  const Case kCases[] = {
      {"both components",
       {{Reading(10, 5, -2), 'B'}, {Reading(-3, 7, 1), 'B'}, {Reading(4, 6, 0), 'B'}},
       {-3, 10, 5, 7, -2, 1}},
      {"inphase line leaves conductivity",
       {{Reading(1, 50, 3), 'I'}, {Reading(2, -50, -3), 'I'}},
       {1, 2, empty.lowCond, empty.highCond, -3, 3}},
      {"conductivity line leaves inphase",
       {{Reading(1, 50, 3), 'Q'}, {Reading(2, -50, -3), 'Q'}},
       {1, 2, -50, 50, empty.lowInphase, empty.highInphase}},
      {"8000 in either value counts only the station",
       {{Reading(5, 8000, 1), 'B'}, {Reading(6, 1, 8000), 'B'}, {Reading(-7, 9000, 9000), 'B'}},
       {-7, 6, empty.lowCond, empty.highCond, empty.lowInphase, empty.highInphase}},
      {"skipped station",
       {{Reading(3, 2, 2), 'B'}, {Reading(8, kSkippedValue, kSkippedValue), 'B'}},
       {3, 8, 2, 2, 2, 2}},
      {"just below 8000 is a value",
       {{Reading(0, 7999.5f, 7001), 'B'}},
       {0, 0, 7999.5f, 7999.5f, 7001, 7001}},
      // Equal values leave the first one: the zero that came first stays.
      {"zeros of both signs",
       {{Reading(-0.0f, 0.0f, -0.0f), 'B'}, {Reading(0.0f, -0.0f, 0.0f), 'B'}},
       {-0.0f, -0.0f, 0.0f, 0.0f, -0.0f, -0.0f}},
  };
  // Compares bytes because == treats 0.0f and -0.0f as equal and would hide which of the two zeros
  // was kept.
  const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (const Case& c : kCases) {
    // Point by point, and as one run (each case is of one component).
    ProfileStore byPoint;
    ProfileStore byRun;
    std::vector<DataPoint> run;
    for (const auto& [reading, component] : c.readings) {
      byPoint.UpdateExtents(reading, component);
      run.push_back(reading);
    }
    byRun.UpdateExtents(run, c.readings.front().second);
    for (const DataExtents& e : {byPoint.extents, byRun.extents}) {
      EXPECT_TRUE(same(e.lowStation, c.expected.lowStation)) << c.what << " " << e.lowStation;
      EXPECT_TRUE(same(e.highStation, c.expected.highStation)) << c.what << " " << e.highStation;
      EXPECT_TRUE(same(e.lowCond, c.expected.lowCond)) << c.what << " " << e.lowCond;
      EXPECT_TRUE(same(e.highCond, c.expected.highCond)) << c.what << " " << e.highCond;
      EXPECT_TRUE(same(e.lowInphase, c.expected.lowInphase)) << c.what << " " << e.lowInphase;
      EXPECT_TRUE(same(e.highInphase, c.expected.highInphase)) << c.what << " " << e.highInphase;
    }
  }
}

// A comment point copies the station of the last point, sets the time to 0 and puts 10000 plus the
// comment number in the value its component uses, or in both for 'B'. The other value is copied:
// 'Q' after (31.5, -2.25) gives (10001, -2.25).
TEST_F(ProfileStoreTest, ACommentPointFollowsTheLastReading) {
  struct Case {
    char component;
    float conductivity;
    float inphase;
  };
  // The last reading is (25, 31.5, -2.25); the comment becomes number 1.
  const Case kCases[] = {{'B', 10001, 10001}, {'Q', 10001, -2.25f}, {'I', 31.5f, 10001}};
  for (const Case& c : kCases) {
    // StorePoint does not move the counters, so the test sets them itself. They are set again each
    // round because the previous comment left them at 4 and 1.
    store.pointCount = 3;
    store.commentCount = 0;
    ASSERT_TRUE(store.StorePoint(3, Reading(25, 31.5f, -2.25f, 500, point_flag::kMarker)).ok());
    ASSERT_TRUE(store.StoreCommentPoint(c.component).ok()) << c.component;
    EXPECT_EQ(store.pointCount, 4);
    EXPECT_EQ(store.commentCount, 1);
    DataPoint back;
    ASSERT_TRUE(store.FetchPoint(4, back).ok());
    EXPECT_EQ(back, Reading(25, c.conductivity, c.inphase, 0, point_flag::kComment)) << c.component;
    // CommentNumber is the inverse step: it takes 10000 off the value that the component selects,
    // so 10001 gives 1.
    EXPECT_EQ(ProfileStore::CommentNumber(back, c.component), 1) << c.component;
  }
}

TEST_F(ProfileStoreTest, CommentPointsCountOnAndCrossIntoTheScratchFile) {
  // The first comment becomes point 6000 with number 11, still in memory; the second becomes point
  // 6001 with number 12, in the file. The second takes its station 70 from the first, so a comment
  // point also serves as the last point.
  store.pointCount = 5999;
  store.commentCount = 10;
  ASSERT_TRUE(store.StorePoint(5999, Reading(70, 1, 2)).ok());
  ASSERT_TRUE(store.StoreCommentPoint('B').ok());
  ASSERT_TRUE(store.StoreCommentPoint('B').ok());
  EXPECT_EQ(store.pointCount, 6001);
  EXPECT_EQ(store.commentCount, 12);
  DataPoint back;
  ASSERT_TRUE(store.FetchPoint(6001, back).ok());
  EXPECT_EQ(back, Reading(70, 10012, 10012, 0, point_flag::kComment));
  EXPECT_EQ(ProfileStore::CommentNumber(back, 'B'), 12);
}

TEST_F(ProfileStoreTest, ACommentPointNeedsRoomInBothTables) {
  struct Case {
    int16_t pointCount;
    int16_t commentCount;
  };
  // Each case fills one table and leaves room in the other. Both limits have to be checked before
  // anything is written or counted, or a refusal would leave a half-made comment behind.
  const Case kCases[] = {{kMaxPoints, 3}, {100, kMaxComments}};
  for (const Case& c : kCases) {
    store.pointCount = c.pointCount;
    store.commentCount = c.commentCount;
    ASSERT_TRUE(store.StorePoint(c.pointCount, Reading(1, 2, 3)).ok());
    // With the comment table full, slot 101 is still a valid point, and a write made before the
    // check would show there. At point 32000 there is no following slot to look at.
    const bool hasNext = c.pointCount < kMaxPoints;
    if (hasNext) {
      ASSERT_TRUE(store.StorePoint(c.pointCount + 1, Reading(4, 5, 6)).ok());
    }
    EXPECT_FALSE(store.StoreCommentPoint('B').ok()) << c.pointCount << "/" << c.commentCount;
    EXPECT_EQ(store.pointCount, c.pointCount);
    EXPECT_EQ(store.commentCount, c.commentCount);
    if (hasNext) {
      DataPoint back;
      ASSERT_TRUE(store.FetchPoint(c.pointCount + 1, back).ok());
      EXPECT_EQ(back, Reading(4, 5, 6)) << "the next point must stay as it was";
    }
  }
}

TEST_F(ProfileStoreTest, TheFirstPointCanBeAComment) {
  // With no points yet there is no last reading to copy, so the station and the inphase that 'Q'
  // does not use are zero.
  ASSERT_TRUE(store.StoreCommentPoint('Q').ok());
  DataPoint back;
  ASSERT_TRUE(store.FetchPoint(1, back).ok());
  EXPECT_EQ(back, Reading(0, 10001, 0, 0, point_flag::kComment));
}

TEST(ProfileStoreCommentTest, CommentNumbersAreRoundedFromTheMainValue) {
  struct Case {
    float conductivity;
    float inphase;
    char component;
    int expected;
  };
  // Halves go to the even number: 10002.5 gives 2 but 10003.5 gives 4. 'I' reads the inphase and
  // the others the conductivity. 1e20 does not fit an int, and converting it would be undefined,
  // so the range has to be tested before the conversion.
  const Case kCases[] = {
      {10002.4f, 0, 'B', 2},   {10002.5f, 0, 'B', 2},   {10003.5f, 0, 'B', 4},
      {10199.6f, 5, 'Q', 200}, {31.5f, 10017, 'I', 17}, {10005, 31.5f, 'Q', 5},
      {1e20f, 1e20f, 'B', 0},  // no comment number at all: no overflow
  };
  for (const Case& c : kCases) {
    // These points carry the plain flag, so the number comes from the value alone; whether a point
    // is a comment has to be decided from its flags elsewhere.
    EXPECT_EQ(ProfileStore::CommentNumber(Reading(0, c.conductivity, c.inphase), c.component),
              c.expected)
        << c.conductivity << " " << c.inphase << " " << c.component;
  }
}

TEST_F(ProfileStoreTest, ResetEmptiesCountersAndExtentsOnly) {
  store.profileCount = 3;
  store.pointCount = 40;
  store.commentCount = 2;
  store.dataEntered = 1;
  store.comments[1] = "FENCE";
  store.lines[1].lineName = "L100";
  store.UpdateExtents(Reading(1, 2, 3), 'B');
  ASSERT_TRUE(store.StorePoint(7, Numbered(7)).ok());

  // Only the counters and extents go back to empty. Old points, comments and line names remain
  // readable, so code after a reset must go by the counters and not by what a fetch returns.
  store.ResetStore();
  EXPECT_EQ(store.profileCount, 0);
  EXPECT_EQ(store.pointCount, 0);
  EXPECT_EQ(store.commentCount, 0);
  EXPECT_EQ(store.extents.lowStation, 1e20f);
  EXPECT_EQ(store.extents.highInphase, -9000.0f);
  EXPECT_EQ(store.dataEntered, 1);
  EXPECT_EQ(store.comments[1], "FENCE");
  EXPECT_EQ(store.lines[1].lineName, "L100");
  DataPoint back;
  ASSERT_TRUE(store.FetchPoint(7, back).ok());
  EXPECT_EQ(back, Numbered(7));
}

TEST_F(ProfileStoreTest, ACutScratchFileRefusesItsPointsUntilTheStoreIsReset) {
  for (int index = 5999; index <= 6100; ++index) {
    ASSERT_TRUE(store.StorePoint(index, Numbered(index)).ok());
  }
  // Cuts the file behind the store's back after points 6001 to 6100 were written to it.
  ASSERT_EQ(truncate(store.scratchPath().c_str(), 0), 0);
  DataPoint back = Numbered(1);
  // A point that was stored and is now past the end of the file is an error, while one that was
  // not stored reads as zeros. The file length alone cannot tell these apart.
  EXPECT_EQ(store.FetchPoint(6050, back).code, err::kInputPastEnd);
  EXPECT_EQ(back, Numbered(1)) << "no zeros handed out";
  float field = 3.5f;
  store.FetchPointField(6001, 2, field);
  EXPECT_EQ(field, 3.5f);
  // Points in memory are untouched by the damage.
  ASSERT_TRUE(store.FetchPoint(5999, back).ok());
  EXPECT_EQ(back, Numbered(5999));
  EXPECT_TRUE(store.scratchDamaged());
  // The news of the damage is handed out once: the first call takes it and the second finds none,
  // so a caller can report it without repeating itself.
  EXPECT_TRUE(store.TakeScratchDamageNews());
  EXPECT_FALSE(store.TakeScratchDamageNews());

  // The reset clears the damage, after which the same open file takes scratch points again.
  store.ResetStore();
  EXPECT_FALSE(store.scratchDamaged());
  ASSERT_TRUE(store.StorePoint(6001, Numbered(6001)).ok());
  ASSERT_TRUE(store.FetchPoint(6001, back).ok());
  EXPECT_EQ(back, Numbered(6001));
}

TEST_F(ProfileStoreTest, FetchPointsReadsARunAsFetchPointReadsEachPoint) {
  for (int index = 5990; index <= 6200; ++index) {
    ASSERT_TRUE(store.StorePoint(index, Numbered(index)).ok());
  }
  struct Case {
    int first, last;
  };
  // In memory, across the boundary, in the scratch file, past the points
  // written (zeros, as FetchPoint gives), one point, none.
  for (const Case& c : {Case{5990, 6000}, Case{5995, 6010}, Case{6001, 6200}, Case{6150, 6400},
                        Case{6100, 6100}, Case{7, 6}}) {
    SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last));
    // The length of the buffer sets how many points are fetched. The case 7..6 gives 6 - 7 + 1 = 0
    // points, and an empty run must succeed.
    std::vector<DataPoint> points(static_cast<size_t>(std::max(c.last - c.first + 1, 0)));
    ASSERT_TRUE(store.FetchPoints(c.first, points).ok());
    for (int i = c.first; i <= c.last; ++i) {
      DataPoint each;
      ASSERT_TRUE(store.FetchPoint(i, each).ok());
      EXPECT_EQ(points[static_cast<size_t>(i - c.first)], each) << i;
    }
  }
  // Eleven points from 0 fail on their start. Thirteen from 31990 would end at 32002, two past the
  // last point, so the end of a run is checked as well.
  std::vector<DataPoint> eleven(11), thirteen(13);
  EXPECT_EQ(store.FetchPoints(0, eleven).code, err::kBadFileNameNumber);
  EXPECT_EQ(store.FetchPoints(31990, thirteen).code, err::kBadFileNameNumber);
  // A cut file: the scratch part fails and is zeros, the memory part is read.
  // Cut inside the run, the records before the cut arrive but are not handed
  // out either; points already in the buffer are overwritten.
  struct Cut {
    off_t size;
    const char* what;
  };
  // The first cut leaves 41 bytes: records 6001 and 6002 whole and 5 bytes of 6003. The run 5999
  // to 6004 needs four records from the file, so it meets the end part way through.
  for (const Cut& cut : {Cut{18 * 2 + 5, "inside the run"}, Cut{0, "to nothing"}}) {
    SCOPED_TRACE(cut.what);
    ASSERT_EQ(truncate(store.scratchPath().c_str(), cut.size), 0);
    std::vector<DataPoint> run(6, Numbered(1));
    EXPECT_EQ(store.FetchPoints(5999, run).code, err::kInputPastEnd);
    EXPECT_EQ(run[0], Numbered(5999));
    EXPECT_EQ(run[1], Numbered(6000));
    // Unlike FetchPoint, which leaves its output alone on failure, a failed run overwrites the
    // scratch part with zeros. Even 6001 and 6002, whole in the first cut, come back as zeros.
    for (size_t i = 2; i < run.size(); ++i) EXPECT_EQ(run[i], DataPoint{}) << i;
    EXPECT_TRUE(store.scratchDamaged());
    // Clears the damage and refills the file, so that the next cut starts from whole records.
    store.ResetStore();
    for (int index = 5990; index <= 6200; ++index) {
      ASSERT_TRUE(store.StorePoint(index, Numbered(index)).ok());
    }
  }
}

// Goes further than ResetStore by emptying the line names, yet it leaves the other line data, such
// as the component, as it was. Whoever reuses a line must set those fields again.
TEST_F(ProfileStoreTest, CleanProgramMemoryEmptiesEveryLineName) {
  for (auto& line : store.lines) {
    line.lineName = "LINE";
    line.component = 'Q';
  }
  store.dataEntered = 1;
  store.profileCount = 121;
  store.UpdateExtents(Reading(1, 2, 3), 'B');

  store.CleanProgramMemory();
  for (size_t i = 0; i < store.lines.size(); ++i) {
    EXPECT_EQ(store.lines[i].lineName, "") << i;
    EXPECT_EQ(store.lines[i].component, 'Q') << i;
  }
  // Slots 0 to 121 exist, so profile 121 can be reached by its own number, counting from 1.
  EXPECT_EQ(store.lines.size(), 122u);
  EXPECT_EQ(store.profileCount, 0);
  EXPECT_EQ(store.extents.lowCond, 9000.0f);
  EXPECT_EQ(store.dataEntered, 1) << "the video mode stays locked";
}

TEST(ProfileStoreStartUpTest, ALeftoverIsEmptiedAndAnEmptyOneKept) {
  // The 36 bytes are as long as two records, so if they were kept, points 6001 and 6002 would read
  // as leftover data instead of zeros.
  const std::vector<std::pair<std::string, const char*>> kCases = {
      {std::string(36, '\x7f'), "non-empty leftover"}, {"", "empty leftover"}};
  for (const auto& [contents, what] : kCases) {
    TempDir dir;
    dir.write("VEL72KRT.TMP", contents);
    ProfileStore store;
    ASSERT_TRUE(store.OpenScratch(dir.str()).ok()) << what;
    EXPECT_EQ(store.scratchPath(), dir.file("VEL72KRT.TMP")) << what;
    EXPECT_TRUE(dir.exists("VEL72KRT.TMP")) << what;
    EXPECT_EQ(dir.read("VEL72KRT.TMP"), "") << what;
    DataPoint back = Numbered(1);
    ASSERT_TRUE(store.FetchPoint(6001, back).ok());
    EXPECT_EQ(back, DataPoint{}) << what;
  }
}

// A file that another store has open is treated differently from a leftover: it is not emptied,
// and the second store moves on to a numbered name. Both write point 6001 here, which would
// collide if they shared a file.
TEST(ProfileStoreStartUpTest, ASecondCopyLeavesTheFirstCopysDataAlone) {
  TempDir dir;
  ProfileStore first;
  ASSERT_TRUE(first.OpenScratch(dir.str()).ok());
  for (int i = 6001; i <= 6003; ++i) ASSERT_TRUE(first.StorePoint(i, Numbered(i)).ok());

  ProfileStore second;
  ASSERT_TRUE(second.OpenScratch(dir.str()).ok());
  EXPECT_EQ(second.scratchPath(), dir.file("VEL72K01.TMP"));
  ASSERT_TRUE(second.StorePoint(6001, Numbered(1)).ok());

  for (int i = 6001; i <= 6003; ++i) {
    DataPoint back;
    ASSERT_TRUE(first.FetchPoint(i, back).ok());
    EXPECT_EQ(back, Numbered(i)) << i;
  }
  EXPECT_EQ(dir.read("VEL72KRT.TMP").size(), 18u * ScratchFile::kGrowRecords);

  // "End Program" of the second copy deletes only its own file.
  second.CloseAndDeleteScratch();
  EXPECT_FALSE(dir.exists("VEL72K01.TMP"));
  EXPECT_TRUE(dir.exists("VEL72KRT.TMP"));
}

// Three ways to end: CloseAndDeleteScratch removes the file, while ReleaseScratch and plain
// destruction leave it with its contents. All blocks use the same directory, so each store starts
// from what the one before it left.
TEST(ProfileStoreStartUpTest, EndingTheRunDeletesOrKeepsTheFile) {
  TempDir dir;
  {
    ProfileStore store;
    ASSERT_TRUE(store.OpenScratch(dir.str()).ok());
    ASSERT_TRUE(store.StorePoint(6001, Numbered(6001)).ok());
    store.CloseAndDeleteScratch();
    EXPECT_FALSE(dir.exists("VEL72KRT.TMP"));
    EXPECT_EQ(store.scratchPath(), "");
    // After the close the store acts as one that was not opened: points above 6000 are refused
    // again.
    EXPECT_EQ(store.StorePoint(6001, Numbered(6001)).code, err::kBadFileNameNumber);
  }
  {
    ProfileStore store;
    ASSERT_TRUE(store.OpenScratch(dir.str()).ok());
    ASSERT_TRUE(store.StorePoint(6001, Numbered(6001)).ok());
    store.ReleaseScratch();  // the logger is started
    EXPECT_EQ(store.scratchPath(), "");
    EXPECT_EQ(dir.read("VEL72KRT.TMP").size(), 18u * ScratchFile::kGrowRecords);
  }
  {
    ProfileStore store;
    ASSERT_TRUE(store.OpenScratch(dir.str()).ok());
    ASSERT_TRUE(store.StorePoint(6002, Numbered(6002)).ok());
  }  // like a crash: the file stays for the next start-up
  EXPECT_EQ(dir.read("VEL72KRT.TMP").size(), 18u * ScratchFile::kGrowRecords);
  ProfileStore next;
  ASSERT_TRUE(next.OpenScratch(dir.str()).ok());
  // Getting the first name, not a numbered one, shows that the destroyed store gave up its claim
  // on the file. The contents left behind are then emptied.
  EXPECT_EQ(next.scratchPath(), dir.file("VEL72KRT.TMP"));
  EXPECT_EQ(dir.read("VEL72KRT.TMP"), "");
}

TEST(ProfileStoreStartUpTest, ADirectoryThatCannotHoldTheFileGivesACode) {
  TempDir dir;
  dir.write("not-a-directory", "x");
  // A directory that does not exist and a path that is a plain file give the same code. The store
  // stays usable for points in memory but has no scratch path.
  for (const std::string& directory : {dir.file("missing"), dir.file("not-a-directory")}) {
    ProfileStore store;
    EXPECT_EQ(store.OpenScratch(directory).code, err::kPathNotFound) << directory;
    EXPECT_EQ(store.scratchPath(), "");
    EXPECT_EQ(store.StorePoint(6001, Numbered(6001)).code, err::kBadFileNameNumber);
  }
}

}  // namespace
}  // namespace vel

namespace vel {
namespace {

// Runs of points are stored and fetched as point by point, on both sides of
// the memory boundary, and refused whole when they pass the store's end.
TEST(ProfileStoreRunsTest, RunsAcrossTheMemoryBoundaryMatchSinglePoints) {
  testing::TempDir dir;
  ProfileStore store;
  ASSERT_TRUE(store.OpenScratch(dir.str()).ok());
  std::vector<DataPoint> run;
  for (int i = 0; i < 40; ++i) {
    // The flags run from -1 to 2, so the run includes comment points and a negative flag has to
    // survive the file.
    run.push_back({static_cast<float>(i), 1.5f * static_cast<float>(i), -0.25f, 3600.5f,
                   static_cast<int16_t>(i % 4 - 1)});
  }
  // Starts at 5981, so 20 points land in memory and 20 in the file. The run is then read back
  // singly and as a whole, which checks StorePoints apart from FetchPoints.
  ASSERT_TRUE(store.StorePoints(kMemoryPoints - 19, run).ok());
  for (int i = 0; i < 40; ++i) {
    DataPoint single;
    ASSERT_TRUE(store.FetchPoint(kMemoryPoints - 19 + i, single).ok());
    EXPECT_EQ(single, run[static_cast<size_t>(i)]) << i;
  }
  std::vector<DataPoint> back(40);
  ASSERT_TRUE(store.FetchPoints(kMemoryPoints - 19, back).ok());
  EXPECT_EQ(back, run);
  // A run of never-stored points past the file's end reads as zeros.
  std::vector<DataPoint> unwritten(3, DataPoint{1, 1, 1, 1, 1});
  // Points 31998 to 32000: a run that ends exactly on the last point is allowed. The buffer is
  // preset to ones so that the zeros must come from the fetch.
  ASSERT_TRUE(store.FetchPoints(kMaxPoints - 2, unwritten).ok());
  EXPECT_EQ(unwritten, std::vector<DataPoint>(3));
  // Past 32000: refused, nothing written.
  EXPECT_EQ(store.StorePoints(kMaxPoints - 1, run).code, err::kBadFileNameNumber);
  // Points 31999 and 32000 would have fitted, but the 40-point run is refused before its first
  // write. Its first point is not all zeros, so a partial write would show here.
  DataPoint last;
  ASSERT_TRUE(store.FetchPoint(kMaxPoints - 1, last).ok());
  EXPECT_EQ(last, DataPoint{});
}

TEST(ProfileStoreRunsTest, RunsIntoTheScratchPartNeedTheScratchFile) {
  ProfileStore store;
  const std::vector<DataPoint> run(4, DataPoint{2, 2, 2, 2, 0});
  // Points 5999 to 6002: the first two belong in memory, but the missing file refuses the whole
  // run before either is written.
  EXPECT_EQ(store.StorePoints(kMemoryPoints - 1, run).code, err::kBadFileNameNumber);
  DataPoint first;
  ASSERT_TRUE(store.FetchPoint(kMemoryPoints - 1, first).ok());
  EXPECT_EQ(first, DataPoint{});  // nothing of the run was written
  // Points 5997 to 6000 end exactly at the memory limit, so this run needs no file.
  EXPECT_TRUE(store.StorePoints(kMemoryPoints - 3, run).ok());
}

}  // namespace
}  // namespace vel
