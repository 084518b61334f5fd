// The reader: recognition, selection of lines and readings, station groups,
// comments, time stamps, limits and messages.

#include <cfloat>
#include <cmath>
#include <vector>

#include "tests/core/data_file_fixture.h"
#include "tests/support/param_cases.h"

namespace vel::testing {
namespace {

using ReaderTest = DataFileTest;

std::vector<float> Conductivities(const ProfileStore& store, int line) {
  std::vector<float> values;
  for (int i = store.lines[line].firstPoint; i <= store.lines[line].lastPoint; ++i) {
    float value = 0;
    store.FetchPointField(i, 2, value);
    values.push_back(value);
  }
  return values;
}

TEST_F(ReaderTest, NameMustMatchExactly) {
  const std::string file =
      DataFile(LineStart("line1") + Reading("SV10", 1, 1, 0) + LineStart(" LINE1") +
               Reading("SV10", 2, 2, 0) + LineStart("LINE1") + Reading("SV10", 3, 3, 0));
  auto outcome = Load(file, Named("LINE1"));
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->next, NextQuestion::kLineName);
  ASSERT_EQ(store.profileCount, 1);
  EXPECT_EQ(store.lines[1].lineName, "LINE1");
  EXPECT_EQ(Conductivities(store, 1), std::vector<float>{3});
}

TEST_F(ReaderTest, OneNameStopsAfterTheFirstFittingLine) {
  const std::string file =
      DataFile(LineStart("A", "BH1") + Reading("SH10", 1, 1, 0) + LineStart("A") +
               Reading("SV10", 1, 2, 0) + LineStart("A") + Reading("SV10", 1, 3, 0));
  ASSERT_TRUE(Load(file, Named("A")));
  ASSERT_EQ(store.profileCount, 1);
  EXPECT_EQ(Conductivities(store, 1), std::vector<float>{2});
  EXPECT_EQ(store.lines[1].mode, 'V');
  EXPECT_EQ(store.lines[1].orientation, '1');
}

TEST_F(ReaderTest, ModeSelectionInBothModeLines) {
  // Pairs of records per station; the instrument's own mode letters are
  // swapped in the second file, as when the mercury switch is not trusted.
  const std::string pairs = Reading("SV10", 10, 1, 0) + Reading("RH10", 10, 2, 0) +
                            Reading("SV10", 20, 3, 0) + Reading("RH10", 20, 4, 0);
  const std::string swapped = Reading("SH10", 10, 1, 0) + Reading("RV10", 10, 2, 0) +
                              Reading("SH10", 20, 3, 0) + Reading("RV10", 20, 4, 0);
  struct Case {
    char mercury;
    char mode;
    const std::string* records;
    std::vector<float> expected;
  };
  const Case kCases[] = {
      {'N', 'H', &pairs, {2, 4}}, {'N', 'V', &pairs, {1, 3}},   {'N', 'V', &swapped, {1, 3}},
      {'Y', 'V', &pairs, {1, 3}}, {'Y', 'V', &swapped, {2, 4}}, {'Y', 'H', &swapped, {1, 3}},
  };
  for (const Case& c : kCases) {
    store.CleanProgramMemory();
    mercury = c.mercury;
    ASSERT_TRUE(Load(DataFile(LineStart("P", "BB1") + *c.records), All(c.mode)));
    ASSERT_EQ(store.profileCount, 1);
    EXPECT_EQ(Conductivities(store, 1), c.expected) << c.mercury << c.mode;
  }
}

TEST_F(ReaderTest, NewSegmentIsLoadedAfterAStoredReadingOfTheGroup) {
  const std::string file = DataFile(LineStart("P", "BB1") + Reading("SV11", 10, 1, 0) +
                                    Reading("NV10", 50, 2, 0) + Reading("SV10", 60, 3, 0));
  ASSERT_TRUE(Load(file, All('V')));
  ASSERT_EQ(store.pointCount, 3);
  EXPECT_EQ(Point(1).flags, point_flag::kMarker);
  EXPECT_EQ(Point(2).flags, point_flag::kNewSegment);
  EXPECT_EQ(Point(2).station, 50);
  EXPECT_EQ(Point(3).flags, point_flag::kPlain);
  EXPECT_EQ(store.lines[1].hasMarkers, 1);
}

TEST_F(ReaderTest, CommentsBeforeTheFirstReadingKeepOnlyTheFirstText) {
  const std::string file = DataFile(LineStart("P") + "C first note      xx\r\nC second\r\n" +
                                    Reading("SV10", 10, 1, 2) + Reading("SV10", 20, 3, 4));
  ASSERT_TRUE(Load(file, All()));
  ASSERT_EQ(store.pointCount, 3);
  EXPECT_EQ(store.commentCount, 1);
  EXPECT_EQ(store.comments[1], "first note");
  const DataPoint comment = Point(2);
  EXPECT_EQ(comment.flags, point_flag::kComment);
  EXPECT_EQ(comment.station, 10);
  EXPECT_EQ(ProfileStore::CommentNumber(comment, 'B'), 1);
  EXPECT_EQ(Point(3).station, 20);
}

TEST_F(ReaderTest, CommentBetweenTwoReadingsOfAStationStartsANewGroup) {
  mercury = 'N';
  const std::string file =
      DataFile(LineStart("P", "BB1") + Reading("SV10", 10, 1, 0) + Reading("RH10", 10, 2, 0) +
               Reading("SV10", 20, 3, 0) + "C   fence\r\n" + Reading("RH10", 20, 4, 0) +
               Reading("SV10", 30, 5, 0) + Reading("RH10", 30, 6, 0));
  ASSERT_TRUE(Load(file, All('H')));
  // After the comment the H reading of station 20 is the first of a group.
  ASSERT_EQ(store.pointCount, 3);
  EXPECT_EQ(Point(1).conductivity, 2);
  EXPECT_EQ(Point(2).flags, point_flag::kComment);
  EXPECT_EQ(store.comments[1], "  fence");
  EXPECT_EQ(Point(3).conductivity, 5);
}

TEST_F(ReaderTest, TimeStampsOnlyInTimeStampedFiles) {
  const std::string body = LineStart("P") + Reading("SV10", 10, 1, 0, "  14:05:09.25   ");
  ASSERT_TRUE(Load(DataFile(body, "GP72K"), All()));
  EXPECT_EQ(store.gpsData, 1);
  EXPECT_FLOAT_EQ(Point(1).timeOfDay, 50709.25f);

  store.CleanProgramMemory();
  ASSERT_TRUE(Load(DataFile(body, "TR72K"), All()));
  EXPECT_EQ(store.gpsData, 0);
  EXPECT_EQ(Point(1).timeOfDay, 0.0f);
}

TEST_F(ReaderTest, RecordAfterTheLineRecordIsItsTimeRecord) {
  const std::string file = DataFile("L   P        BV1  S N0.0\r\n" + Reading("SV10", 10, 1, 0) +
                                    Reading("SV10", 20, 2, 0));
  ASSERT_TRUE(Load(file, All()));
  ASSERT_EQ(store.pointCount, 1);
  EXPECT_EQ(Point(1).station, 20);
  EXPECT_EQ(store.lines[1].directionCode, 1);
}

TEST_F(ReaderTest, LineRecordIsNeverTakenAsTheTimeRecord) {
  // A line without a time record must not swallow the next line.
  const std::string file =
      DataFile("L   EMPTY    BV1  N N0.0\r\n" + LineStart("NEXT") + Reading("SV10", 10, 1, 0));
  ASSERT_TRUE(Load(file, All()));
  ASSERT_EQ(store.profileCount, 1);
  EXPECT_EQ(store.lines[1].lineName, "NEXT");
  EXPECT_EQ(store.pointCount, 1);
}

TEST_F(ReaderTest, DateAndTimeOfBothTimeRecordLayouts) {
  struct Case {
    const char* timeRecord;
    std::array<int16_t, 3> date;
    std::array<int16_t, 2> time;
  };
  const Case kCases[] = {
      {"T   12/21/94 14:30:05", {12, 21, 94}, {1430, 5}},      // line save
      {"T   12-21-1994 14:30:05", {12, 21, 1994}, {1430, 5}},  // logger, conversion
      {"T   05-03-1996 09:05:07", {5, 3, 1996}, {905, 7}},
      {"T   01/02/03", {1, 2, 3}, {0, 0}},
      {"", {0, 0, 0}, {0, 0}},
  };
  for (const Case& c : kCases) {
    store.CleanProgramMemory();
    const std::string file = DataFile("L   P        BV1  N N0.0\r\n" + std::string(c.timeRecord) +
                                      "\r\n" + Reading("SV10", 10, 1, 0));
    ASSERT_TRUE(Load(file, All()));
    ASSERT_EQ(store.profileCount, 1) << c.timeRecord;
    EXPECT_EQ(store.lines[1].surveyDate, c.date) << c.timeRecord;
    EXPECT_EQ(store.lines[1].surveyTime, c.time) << c.timeRecord;
  }
}

TEST_F(ReaderTest, OrientationsOfSavedAndLoggedLines) {
  const std::string savedNew = "L   S2       BV1  N  N 0.0\r\nT   12/21/94 14:30:05\r\n" +
                               Reading("SV20", 10, 1, 0) + Reading("SV20", 20, 2, 0) +
                               Reading("NV20", 30, 3, 0);
  // Saved by earlier versions: the line's own orientation digit in column 16.
  const std::string savedOld = "L   S2       BV2  N  N 0.0\r\nT   12/21/94 14:30:05\r\n" +
                               Reading("SV20", 10, 1, 0) + Reading("SV20", 20, 2, 0) +
                               Reading("SV20", 30, 3, 0);
  const std::string logged = LineStart("G", "BV2") + Reading("SV10", 10, 1, 0) +
                             Reading("RV20", 10, 2, 0) + Reading("SV10", 20, 3, 0) +
                             Reading("RV20", 20, 4, 0);
  struct Case {
    const std::string* body;
    char orientation;
    std::vector<float> expected;  // empty: no line loaded
  };
  const Case kCases[] = {
      {&savedNew, '2', {1, 2, 3}}, {&savedNew, '1', {}},   {&savedOld, '2', {1, 2, 3}},
      {&savedOld, '1', {}},        {&logged, '1', {1, 3}}, {&logged, '2', {2, 4}},
  };
  for (const Case& c : kCases) {
    store.CleanProgramMemory();
    auto outcome = Load(DataFile(*c.body), All('V', c.orientation), "Enter");
    ASSERT_TRUE(outcome);
    if (c.expected.empty()) {
      EXPECT_EQ(store.profileCount, 0);
      continue;
    }
    ASSERT_EQ(store.profileCount, 1);
    EXPECT_EQ(store.lines[1].orientation, c.orientation);
    EXPECT_EQ(Conductivities(store, 1), c.expected) << c.orientation;
  }
}

TEST_F(ReaderTest, SkippedStationsOfTheLoadedOrientationOnly) {
  const std::string file =
      DataFile(LineStart("G", "BV2") + Reading("SV10", 10, 1, 0) + Reading("RV20", 10, 2, 0) +
               "X 1 " + "    20.000\r\n" + "X 2 " + "    20.000\r\n" + Reading("SV10", 30, 3, 0) +
               Reading("RV20", 30, 4, 0));
  ASSERT_TRUE(Load(file, All('V', '1')));
  ASSERT_EQ(store.pointCount, 3);
  const DataPoint skipped = Point(2);
  EXPECT_EQ(skipped.station, 20);
  EXPECT_EQ(skipped.conductivity, kSkippedValue);
  EXPECT_EQ(skipped.inphase, kSkippedValue);
  EXPECT_EQ(skipped.flags, 0);
  EXPECT_EQ(store.extents.highStation, 30);
  EXPECT_EQ(store.extents.highCond, 3);
}

TEST_F(ReaderTest, LastRecordBeingALineRecordEndsTheScan) {
  const std::string file =
      DataFile(LineStart("A") + Reading("SV10", 10, 1, 0) + "L   B        BV1  N N0.0");
  auto outcome = Load(file, All());
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->next, NextQuestion::kLineName);
  EXPECT_TRUE(outcome->status.ok());
  EXPECT_EQ(store.profileCount, 1);
  EXPECT_EQ(store.lines[1].lastPoint, 1);
  ASSERT_FALSE(host->speaker().tones().empty());
  EXPECT_EQ(host->speaker().tones().back().hz, 60);
  // The line being read last was B (withdrawn for lack of readings).
  const size_t shown = Row(20).find("Reading Line B");
  ASSERT_NE(shown, std::string::npos);
  EXPECT_EQ(host->screen().cellAt(20, static_cast<int>(shown) + 1).fg, 4);
}

struct LineLimitCase {
  const char* label;
  int screenMode;
  int limit;
  friend void PrintTo(const LineLimitCase& c, std::ostream* os) { *os << c.label; }
};

class LineLimitTest : public ReaderTest, public ::testing::WithParamInterface<LineLimitCase> {};

TEST_P(LineLimitTest, LineLimitOfTheVideoMode) {
  const LineLimitCase& c = GetParam();
  store.CleanProgramMemory();
  display.screenMode = c.screenMode;
  std::string body;
  for (int i = 1; i <= c.limit + 1; ++i) {
    body += LineStart("L" + std::to_string(i)) + Reading("SV10", i, i, 0);
  }
  EXPECT_FALSE(Load(DataFile(body), All()));
  ASSERT_TRUE(messageShown);
  EXPECT_TRUE(ScreenHas("Maximum " + std::to_string(c.limit) + " lines,"));
  EXPECT_TRUE(ScreenHas("enter rest of lines separately"));
  EXPECT_EQ(store.profileCount, c.limit);

  store.CleanProgramMemory();
  auto outcome = Load(DataFile(body), All(), "Enter");
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->next, NextQuestion::kFileName);
  EXPECT_EQ(store.profileCount, c.limit);
  EXPECT_EQ(store.pointCount, c.limit);
}

INSTANTIATE_TEST_SUITE_P(Adapters, LineLimitTest,
                         ::testing::Values(LineLimitCase{"CGA", screen_mode::kCga, 60},
                                           LineLimitCase{"EGA", screen_mode::kEga, 117}),
                         ByLabel());

TEST_F(ReaderTest, MessagesWhenNothingWasLoaded) {
  const std::string file = DataFile(LineStart("A") + Reading("SV10", 10, 1, 0));
  struct Case {
    LineRequest request;
    const char* line1;
    const char* line2;
  };
  const Case kCases[] = {
      {All('H', '2'), "Profiles with Mode H and Orientation 2", "are not present in file TEST.K72"},
      {Named("B"), "Profile line B", "does not exist in file TEST.K72"},
      {Named("A", 'H'), "Profile line A exists,", "but not with Mode H and Orientation 1"},
  };
  for (const Case& c : kCases) {
    EXPECT_FALSE(Load(file, c.request));
    ASSERT_TRUE(messageShown) << c.line1;
    EXPECT_NE(Row(18).find(c.line1), std::string::npos) << Row(18);
    EXPECT_NE(Row(19).find(c.line2), std::string::npos) << Row(19);
    EXPECT_EQ(store.profileCount, 0);
  }
}

TEST_F(ReaderTest, NotADataFile) {
  for (const char* contents : {"TR72 V1.00\r\nL   A\r\n", "", "\x01\x02garbage"}) {
    EXPECT_FALSE(Load(contents, All()));
    ASSERT_TRUE(messageShown);
    EXPECT_NE(Row(17).find("File TEST.K72 is not in TR72K data file format,"), std::string::npos);
    EXPECT_NE(Row(18).find("check contens of this file"), std::string::npos);
  }
  auto outcome = Load("NOT A DATA FILE\r\n", All(), "Enter");
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->next, NextQuestion::kFileName);
  EXPECT_TRUE(outcome->status.ok());
}

TEST_F(ReaderTest, MissingFileComesBackAsItsCode) {
  DataFileReader reader = Reader();
  ReaderOutcome outcome = CheckDataFile(reader, "NOSUCH.K72");
  EXPECT_EQ(outcome.next, NextQuestion::kFileName);
  EXPECT_EQ(outcome.status.code, err::kFileNotFound);
  outcome = ReadProfileLines(reader, "NOSUCH.K72", All());
  EXPECT_EQ(outcome.status.code, err::kFileNotFound);
}

TEST_F(ReaderTest, MixingTimeStampedAndPlainFilesWarns) {
  const std::string body = LineStart("A") + Reading("SV10", 10, 1, 0);
  ASSERT_TRUE(Load(DataFile(body, "TR72K"), All()));
  ASSERT_EQ(store.profileCount, 1);
  EXPECT_FALSE(Load(DataFile(body, "GP72K"), All()));
  ASSERT_TRUE(messageShown);
  EXPECT_NE(Row(17).find("Mixing data files with and without GPS option may lead to loss"),
            std::string::npos);
  EXPECT_NE(Row(18).find("of time stamp while saving data to a new file after editing"),
            std::string::npos);
  EXPECT_EQ(store.gpsData, 1);
  // Loading goes on after the key.
  auto outcome = Load(DataFile(body, "TR72K"), All(), "Enter");
  ASSERT_TRUE(outcome);
  EXPECT_EQ(store.profileCount, 2);
}

TEST_F(ReaderTest, PointLimitWithdrawsTheLineWithItsComments) {
  store.pointCount = 31998;
  const std::string file = DataFile(LineStart("A") + Reading("SV10", 10, 1, 0) + "C  note\r\n" +
                                    Reading("SV10", 20, 2, 0) + Reading("SV10", 30, 3, 0));
  EXPECT_FALSE(Load(file, All()));
  ASSERT_TRUE(messageShown);
  EXPECT_TRUE(ScreenHas("Over 32000 data points"));
  EXPECT_TRUE(ScreenHas("Line A won't be created"));
  EXPECT_EQ(store.profileCount, 0);
  EXPECT_EQ(store.pointCount, 31998);
  EXPECT_EQ(store.commentCount, 0);
  EXPECT_EQ(store.lines[1].lineName, "");

  auto outcome = Load(file, All(), "Enter");
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->next, NextQuestion::kFileName);
  EXPECT_EQ(store.pointCount, 31998);
}

// Data entry's screen frame runs down columns 2 and 79; the reader's
// "Reading Line" row and the blanking after the point limit leave it alone.
TEST_F(ReaderTest, RowsTheReaderClearsKeepTheScreenFrame) {
  const auto drawBars = [this] {
    for (int row : {20, 22}) {
      kit->PrintAt(row, 2, "\xBA");
      kit->PrintAt(row, 79, "\xBA");
    }
  };
  const auto expectBars = [this](const char* after) {
    for (int row : {20, 22})
      for (int col : {2, 79})
        EXPECT_EQ(host->screen().cellAt(row, col).ch, 0xBA) << after << " row " << row;
  };
  const std::string file = DataFile(LineStart("A") + Reading("SV10", 10, 1, 0) +
                                    Reading("SV10", 20, 2, 0) + Reading("SV10", 30, 3, 0));
  drawBars();
  ASSERT_TRUE(Load(file, All()));
  EXPECT_EQ(store.profileCount, 1);
  expectBars("a load");

  store.pointCount = 31998;
  drawBars();
  ASSERT_TRUE(Load(file, All(), "Enter"));
  EXPECT_EQ(store.profileCount, 1);
  expectBars("the point limit");
}

TEST_F(ReaderTest, CommentTableNeverOverflows) {
  store.commentCount = kMaxComments - 1;
  const std::string file =
      DataFile(LineStart("A") + "C one\r\nC two\r\nC three\r\n" + Reading("SV10", 10, 1, 0) +
               "C four\r\n" + Reading("SV10", 20, 2, 0));
  ASSERT_TRUE(Load(file, All()));
  EXPECT_EQ(store.commentCount, kMaxComments);
  EXPECT_EQ(store.comments[kMaxComments], "one");
  EXPECT_EQ(store.pointCount, 3);
}

// A record longer than the line reader takes refuses the whole file with
// 75 before a line is loaded; one of the longest length loads.
TEST_F(ReaderTest, ARecordPastTheLineLimitRefusesTheFile) {
  const std::string longest(256 * 1024, 'x');
  const std::string lines = LineStart("A") + Reading("SV10", 10, 1, 0) + LineStart("B");
  std::optional<ReaderOutcome> fits = Load(DataFile(lines + longest + "\r\n"), All());
  ASSERT_TRUE(fits && fits->status.ok());
  EXPECT_EQ(store.profileCount, 1);
  store.CleanProgramMemory();
  std::optional<ReaderOutcome> refused = Load(DataFile(lines + longest + "x\r\n"), All());
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status.code, err::kPathFileAccess);
  EXPECT_EQ(refused->next, NextQuestion::kFileName);
  EXPECT_EQ(store.profileCount, 0);
  EXPECT_EQ(store.pointCount, 0);
}

// Points are built in slots reused from line to line: a skipped station
// after a marked, time-stamped reading in the same slot carries neither.
TEST_F(ReaderTest, SkippedStationsCarryNoTimeOrFlagOfAnEarlierPoint) {
  const std::string file = DataFile(LineStart("A") + Reading("NV11", 10, 1, 0, "  14:05:09.25") +
                                        LineStart("B") + "XV10    20.000\r\n",
                                    "GP72K");
  ASSERT_TRUE(Load(file, All()));
  ASSERT_EQ(store.pointCount, 2);
  EXPECT_EQ(Point(1).flags, point_flag::kMarkerNewSegment);
  EXPECT_NE(Point(1).timeOfDay, 0.0f);
  EXPECT_EQ(Point(2), (DataPoint{20.0f, kSkippedValue, kSkippedValue, 0.0f, point_flag::kPlain}));
}

TEST_F(ReaderTest, JunkNeverBreaksTheStore) {
  std::string junk = LineStart("J") + Reading("SV10", 10, 1, 0);
  junk += "SV109E99999999-9E9999999       nan\r\n";       // values beyond a float
  junk += std::string(100000, 'S') + "\r\n";              // a very long record
  junk += std::string("SV1\0\xff\x80junk", 10) + "\r\n";  // binary bytes
  junk += "T   99-99-9999 99:99:99\r\n";
  junk += "SV10    12.5";  // cut off mid-record
  ASSERT_TRUE(Load(DataFile(junk, "GP72K"), All()));
  ASSERT_EQ(store.profileCount, 1);
  ASSERT_GE(store.pointCount, 2);
  for (int i = 1; i <= store.pointCount; ++i) {
    const DataPoint p = Point(i);
    EXPECT_TRUE(std::isfinite(p.station) && std::isfinite(p.conductivity) &&
                std::isfinite(p.inphase) && std::isfinite(p.timeOfDay));
  }
  EXPECT_EQ(Point(2).station, FLT_MAX);
  EXPECT_EQ(Point(2).conductivity, -FLT_MAX);
}

}  // namespace
}  // namespace vel::testing
