// The pure parser of data files: what each record says, the record path
// (header, "L", time record, station records) and the problems a check of
// a file reports, without a screen, a store or a file.

#include "core/data_file_parser.h"

#include "core/number_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace vel {
namespace {

using Records = std::vector<std::string>;
using Kind = StationRecord::Kind;

// A reading record: tag, mode, orientation and marker digit, then the three
// values in 10 columns each.
std::string Reading(const char* head, double station, double cond, double inphase,
                    const char* tail = "") {
  // The head is padded or cut to four characters, so the values start in columns 5, 15 and 25 as
  // long as none is wider than 10.
  char text[128];
  std::snprintf(text, sizeof text, "%-4.4s%10.3f%10.3f%10.3f%s", head, station, cond, inphase,
                tail);
  return text;
}

// These three are records 1 to 3 of most tests, so the first station record is number 4. In the
// line record the name has columns 5-12, the component, mode and orientation digit columns 14-16,
// and the direction column 19.
const std::string kHeader = "TR72K V1.00 R72K TEST.K72";
const std::string kLine = "L   A        BV1  N N0.0";
const std::string kTime = "T   12-21-1994 14:30:05";

// The records of a shipped sample file, without their line ends.
Records SampleRecords(const char* name) {
  // Opened as binary so that the line ends arrive alike on every platform; the carriage return is
  // taken off by hand. A file that cannot be opened gives no records, which the caller has to
  // check for.
  std::ifstream in(std::string(VEL_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  Records records;
  std::string record;
  while (std::getline(in, record)) {
    if (!record.empty() && record.back() == '\r') record.pop_back();
    records.push_back(record);
  }
  return records;
}

TEST(ParseDataFile, ShippedSamplesParseWithoutProblems) {
  struct Case {
    const char* file;
    DataFileKind kind;
    size_t lines;
    int readings;
    int comments;
  };
  const Case kCases[] = {
      {"SURVEY.K72", DataFileKind::kPlain, 10, 933, 3},
      {"GPSLINE.K72", DataFileKind::kTimeStamped, 1, 242, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    const Records records = SampleRecords(c.file);
    // Stops here if the sample was not found, before the counts below fail for the wrong reason.
    ASSERT_FALSE(records.empty());
    const ParsedDataFile parsed = ParseDataFile(records);
    EXPECT_EQ(parsed.kind, c.kind);
    EXPECT_EQ(parsed.lines.size(), c.lines);
    EXPECT_EQ(parsed.readings, c.readings);
    EXPECT_EQ(parsed.comments, c.comments);
    // The text after the check is built only when the check fails, so problems[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(parsed.problems.empty()) << "first at record " << parsed.problems[0].recordNumber;
    for (const ParsedLine& line : parsed.lines) EXPECT_TRUE(line.time.has_value());
  }
}

TEST(ParseDataFile, ProblemsCarryTheirRecordNumbers) {
  struct Case {
    const char* what;
    Records records;
    std::vector<ParseProblem> problems;
    size_t lines;
    int readings;
  };
  const std::string good = Reading("SV10", 10, 1.5, 2.5);
  // Record numbers start at 1 with the header, and an empty file is reported at 1 as well. A
  // problem does not stop the parser: a cut reading or one with a bad value is reported and still
  // counted, and skipped stations count as readings too. Not counted are a reading before the
  // first line, one that stands in the place of the time record, and unknown records.
  const Case kCases[] = {
      {"a good line", {kHeader, kLine, kTime, good, "C Fence"}, {}, 1, 1},
      {"no records at all", {}, {{1, ProblemKind::kNotADataFile}}, 0, 0},
      {"another header word",
       {"HELLO", kLine, kTime, good},
       {{1, ProblemKind::kNotADataFile}},
       1,
       1},
      {"a reading before the first line",
       {kHeader, good, kLine, kTime, good},
       {{2, ProblemKind::kOutsideLine}},
       1,
       1},
      {"a reading where the time record belongs",
       {kHeader, kLine, good, good},
       {{3, ProblemKind::kNotATimeRecord}},
       1,
       1},
      {"a line record right after a line record",
       {kHeader, kLine, kLine, kTime, good},
       {{2, ProblemKind::kLineWithoutReadings}},
       2,
       1},
      {"the file ends after the line record",
       {kHeader, kLine},
       {{2, ProblemKind::kLineWithoutReadings}},
       1,
       0},
      {"the file ends inside a reading",
       {kHeader, kLine, kTime, good, good.substr(0, 20)},
       {{5, ProblemKind::kShortRecord}},
       1,
       2},
      {"a value that is no number",
       {kHeader, kLine, kTime, "SV10    10.000       abc     2.500"},
       {{4, ProblemKind::kNotANumber}},
       1,
       1},
      {"a record type nobody reads and an empty record",
       {kHeader, kLine, kTime, "Q 17", "", good},
       {{4, ProblemKind::kUnknownRecord}, {5, ProblemKind::kUnknownRecord}},
       1,
       1},
      {"skipped stations, whole and cut",
       {kHeader, kLine, kTime, "X 1     60.000", "X 1  6"},
       {{5, ProblemKind::kShortRecord}},
       1,
       2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const ParsedDataFile parsed = ParseDataFile(c.records);
    std::vector<ParseProblem> expected = c.problems;
    // The table may list its problems in any order; the parser's own list is compared as it comes.
    std::stable_sort(expected.begin(), expected.end(),
                     [](auto& a, auto& b) { return a.recordNumber < b.recordNumber; });
    EXPECT_EQ(parsed.problems, expected);
    EXPECT_EQ(parsed.lines.size(), c.lines);
    EXPECT_EQ(parsed.readings, c.readings);
  }
}

TEST(ParseDataFile, ProblemsComeInRecordOrder) {
  // The empty line's problem is found at the end, but belongs before the
  // later line's bad record.
  const Records records = {kHeader, kLine, kLine, kTime, "Q", Reading("SV10", 1, 2, 3)};
  const ParsedDataFile parsed = ParseDataFile(records);
  // The number is that of the empty line's own record, 2, not that of record 3, where the next
  // line starts.
  const std::vector<ParseProblem> expected = {{2, ProblemKind::kLineWithoutReadings},
                                              {5, ProblemKind::kUnknownRecord}};
  EXPECT_EQ(parsed.problems, expected);
}

TEST(ParseDataFile, FieldsOfTheStationRecords) {
  // The header word GP72K is what makes the file time-stamped; the TR72K of kHeader makes it
  // plain.
  const Records records = {"GP72K V1.00 NAME-10COL OPERATOR12 more",
                           kLine,
                           kTime,
                           Reading("SH21", 12.5, -3.25, 1e9, "  14:05:09.25  "),
                           "X 2     60.000",
                           "C Start at the old fence post",
                           "N"};
  const ParsedDataFile parsed = ParseDataFile(records);
  EXPECT_EQ(parsed.kind, DataFileKind::kTimeStamped);
  // The operator's text ends after ten characters, so the word behind it is dropped.
  EXPECT_EQ(parsed.operatorText, "OPERATOR12");
  ASSERT_EQ(parsed.lines.size(), 1u);
  const std::vector<StationRecord>& r = parsed.lines[0].records;
  // The header, the line record and the time record are not among the station records.
  ASSERT_EQ(r.size(), 4u);

  EXPECT_EQ(r[0].kind, Kind::kReading);
  EXPECT_EQ(r[0].recordNumber, 4);
  EXPECT_EQ(r[0].tag, 'S');
  EXPECT_EQ(r[0].modeLetter, 'H');
  // The head SH21 is read one character at a time: tag S, mode H, orientation 2, marker 1.
  EXPECT_EQ(r[0].orientation, 2);
  EXPECT_TRUE(r[0].marker);
  EXPECT_FLOAT_EQ(r[0].station, 12.5f);
  EXPECT_FLOAT_EQ(r[0].conductivity, -3.25f);
  // Printed with three decimals, 1e9 takes 14 columns and overruns its field by four. The ten
  // characters inside the field still read as 1e9, and the clock behind them, pushed to the right,
  // must still be found.
  EXPECT_FLOAT_EQ(r[0].inphase, 1e9f);
  // The clock is kept as seconds since midnight, here 50709.25, and the blanks after it do no
  // harm.
  EXPECT_FLOAT_EQ(r[0].timeStamp, 14 * 3600 + 5 * 60 + 9.25f);

  EXPECT_EQ(r[1].kind, Kind::kSkippedStation);
  // The orientation stands in column 3 and the station in columns 5-14, the same places as in a
  // reading.
  EXPECT_EQ(r[1].orientation, 2);
  EXPECT_FLOAT_EQ(r[1].station, 60.0f);

  EXPECT_EQ(r[2].kind, Kind::kComment);
  EXPECT_EQ(r[2].commentText, "Start at the old");  // columns 3-18

  EXPECT_EQ(r[3].kind, Kind::kReading);  // a bare tag: values read 0
  EXPECT_FLOAT_EQ(r[3].station, 0.0f);
  // The short N is reported and also kept as the last record. The comment cut at 16 characters is
  // no problem.
  EXPECT_EQ(parsed.problems, (std::vector<ParseProblem>{{7, ProblemKind::kShortRecord}}));
}

// Only the readings of a time-stamped file end with their time of day; in
// a plain file the last columns are no clock.
TEST(ParseDataFile, TimeStampsOnlyInTimeStampedFiles) {
  const std::string reading = Reading("SV10", 1, 2, 3, "  14:05:09.25");
  const struct {
    const char* header;
    float timeStamp;
  } kCases[] = {{"GP72K V1.00 R72K TEST.K72", 14 * 3600 + 5 * 60 + 9.25f}, {kHeader.c_str(), 0}};
  // Both cases parse the same reading; only the header word decides whether its last columns are a
  // clock.
  for (const auto& c : kCases) {
    const ParsedDataFile parsed = ParseDataFile(Records{c.header, kLine, kTime, reading});
    ASSERT_EQ(parsed.lines.size(), 1u);
    ASSERT_EQ(parsed.lines[0].records.size(), 1u);
    EXPECT_FLOAT_EQ(parsed.lines[0].records[0].timeStamp, c.timeStamp) << c.header;
  }
}

// Whether a field starts with a number where the leading-number
// conversion looks for one: blanks or tabs, a sign, a point, then a digit.
bool StartsWithNumber(const std::string& field) {
  // Judges the text by itself, so the expected problems do not come from the code under test. For
  // example -.5 starts with a number, while a lone sign, a lone point or a sign followed by a
  // blank does not. A blank field has to leave early, as there is no character to look at.
  size_t i = field.find_first_not_of(" \t");
  if (i == std::string::npos) return false;
  if (field[i] == '+' || field[i] == '-') ++i;
  if (i < field.size() && field[i] == '.') ++i;
  // The sign or the point may have been the last character, hence the check of the length. The
  // cast is needed because isdigit must not be given a negative value.
  return i < field.size() && std::isdigit(static_cast<unsigned char>(field[i]));
}

// The three values of reading records of every layout read as the
// leading-number conversion reads each field, and a field that does not
// start with a number reported as one.
TEST(ParseDataFile, ReadingValuesAreTheLeadingNumbersOfTheirFields) {
  // The seed is fixed, so a record that fails comes up again in the next run.
  std::mt19937 random(34);
  // Blanks and digits are repeated to make them frequent, so that many random fields start like a
  // number; the rest brings in stray signs, points, tabs and letters.
  const char kAlphabet[] = "     0123456789012345678901234567890123456789.-+\tEx";
  const auto field = [&random, &kAlphabet] {
    char text[16];
    // One field in four looks like a logged value, one has a varying number of decimals, and the
    // other two are random characters.
    switch (random() % 4) {
      case 0:
        std::snprintf(text, sizeof text, "%10.3f",
                      (static_cast<double>(random() % 2000000) - 1000000) / 7.0);
        return std::string(text);
      case 1:
        // The result can be longer than the buffer; snprintf cuts it at 15 characters, still more
        // than the ten that are used.
        std::snprintf(text, sizeof text, "%10.*f", static_cast<int>(random() % 6),
                      static_cast<double>(random()) / (1 + random() % 100000));
        return std::string(text);
      default: {
        std::string any(10, ' ');
        // The 1 taken off keeps the closing zero of the literal out of the fields.
        for (char& c : any) c = kAlphabet[random() % (sizeof kAlphabet - 1)];
        return any;
      }
    }
  };
  for (int n = 0; n < 20000; ++n) {
    std::array<std::string, 3> fields = {field(), field(), field()};
    // A field of another length would shift the ones after it. For example -142857.143 has 11
    // characters and goes in as -142857.14.
    for (std::string& f : fields) f.resize(10, ' ');  // each exactly its 10 columns
    const std::string record = "SV10" + fields[0] + fields[1] + fields[2];
    const ParsedDataFile parsed = ParseDataFile(Records{kHeader, kLine, kTime, record});
    ASSERT_EQ(parsed.lines.size(), 1u);
    const StationRecord& r = parsed.lines[0].records.at(0);
    const std::array<float, 3> got = {r.station, r.conductivity, r.inphase};
    bool allNumbers = true;
    for (size_t i = 0; i < 3; ++i) {
      // A field that is no number must still give the value LeadingNumber gives for it, besides
      // being reported.
      const auto expected = static_cast<float>(LeadingNumber(fields[i]));
      // Compared bit for bit, as a plain comparison would take -0 for 0.
      ASSERT_EQ(std::memcmp(&got[i], &expected, sizeof expected), 0)
          << "field \"" << fields[i] << "\" of " << record;
      allNumbers = allNumbers && StartsWithNumber(fields[i]);
    }
    // One problem for the record, however many of its three fields are bad.
    const std::vector<ParseProblem> expected =
        allNumbers ? std::vector<ParseProblem>{}
                   : std::vector<ParseProblem>{{4, ProblemKind::kNotANumber}};
    ASSERT_EQ(parsed.problems, expected) << record;
  }
}

TEST(ParseDataFile, LineRecordsAndBothTimeLayouts) {
  struct Case {
    std::string line;
    std::string time;
    LineHeader header;
    SurveyTimeStamp stamp;
  };
  // The date may have dashes or slashes and its year is kept as written, 95 as well as 1994. The
  // time is hours * 100 + minutes, then seconds: 09:07:59 is 907 and 59. A record may stop early:
  // a bare T still counts as a time record with everything 0, and after the name E the missing
  // letters are blanks and the direction code is 3.
  const Case kCases[] = {
      {"L   LINE1    BV1  N N0.0",
       "T   12-21-1994 14:30:05",
       {"LINE1", 'B', 'V', '1', 0},
       {{12, 21, 1994}, {1430, 5}}},
      {"L   L2       QB2  S",
       "T   03/04/95 09:07:59",
       {"L2", 'Q', 'B', '2', 1},
       {{3, 4, 95}, {907, 59}}},
      {"L   WEST LN  IH1  W", "T", {"WEST LN", 'I', 'H', '1', 2}, {}},
      {"L   E", "T   01-02-2003", {"E", ' ', ' ', ' ', 3}, {{1, 2, 2003}, {0, 0}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    const ParsedDataFile parsed = ParseDataFile(Records{kHeader, c.line, c.time});
    ASSERT_EQ(parsed.lines.size(), 1u);
    const ParsedLine& line = parsed.lines[0];
    EXPECT_EQ(line.recordNumber, 2);
    EXPECT_EQ(line.header.name, c.header.name);
    EXPECT_EQ(line.header.component, c.header.component);
    EXPECT_EQ(line.header.fileMode, c.header.fileMode);
    EXPECT_EQ(line.header.fileOrientations, c.header.fileOrientations);
    EXPECT_EQ(line.header.directionCode, c.header.directionCode);
    // The time is optional, so it must be there before the lines below look into it.
    ASSERT_TRUE(line.time.has_value());
    EXPECT_EQ(line.time->date, c.stamp.date);
    EXPECT_EQ(line.time->time, c.stamp.time);
  }
}

// A "2" in column 16 means two orientations per station only when the line
// carries "R" records; a saved line carries its own orientation there.
TEST(ParseDataFile, LineShapesDecideWhichOrientationFits) {
  struct Case {
    const char* what;
    std::string line;
    Records readings;
    int perStation;
    bool fits1, fits2;
  };
  // With a 2 in the line record, an R reading makes two orientations per station and both fit.
  // With S readings alone, the 2 is the only one that fits. Without readings nothing settles it,
  // so both are let through. A 1 leaves no doubt: only orientation 1 fits.
  const Case kCases[] = {
      {"logged two orientations",
       "L   A        BV2",
       {Reading("SV10", 1, 1, 1), Reading("RV20", 1, 1, 1)},
       2,
       true,
       true},
      {"saved line of orientation 2",
       "L   A        BV2",
       {Reading("SV20", 1, 1, 1)},
       1,
       false,
       true},
      {"one orientation", "L   A        BV1", {Reading("SV10", 1, 1, 1)}, 1, true, false},
      {"no readings, column 1", "L   A        BV1", {}, 1, true, false},
      {"no readings, column 2", "L   A        BV2", {}, 1, true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Records records = {kHeader, c.line, kTime};
    // The readings go in behind the time record, where the parser expects station records.
    records.insert(records.end(), c.readings.begin(), c.readings.end());
    const ParsedDataFile parsed = ParseDataFile(records);
    ASSERT_EQ(parsed.lines.size(), 1u);
    const ParsedLine& line = parsed.lines[0];
    // The header alone cannot decide: three of the cases have the same line record and differ only
    // in the shape, which comes from their readings.
    EXPECT_EQ(OrientationsPerStation(line.header, line.shape), c.perStation);
    EXPECT_EQ(OrientationFits(line.header, line.shape, 1), c.fits1);
    EXPECT_EQ(OrientationFits(line.header, line.shape, 2), c.fits2);
  }
}

}  // namespace
}  // namespace vel
