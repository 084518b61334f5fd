/*
 * Feeds position files line by line to GpsRecordReader and checks the kind, fix and line number
 * that come back for each format. The reader keeps state between calls: how far the header has
 * come, the column layout taken from it or from the first line, the line counter and any failure.
 * Header lines must therefore be given before records, and Finish is called after the last line to
 * learn whether the header ever ended. The helpers at the top build NMEA sentences and column
 * headers that are valid, so a test can spoil one thing at a time.
 */
#include "gps/gps_record_reader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace vel {
namespace {

// A sentence with the checksum it should carry.
std::string WithChecksum(const std::string& body) {
  // The checksum is the XOR of the characters between "$" and "*", so the loop starts at 1 to
  // leave out the "$". For "$GPGGA,1,2,N,3,E,1" it comes to 5C, written as "*5C". XOR of bytes
  // stays below 256, so two hex digits are enough.
  unsigned sum = 0;
  for (size_t i = 1; i < body.size(); ++i) sum ^= static_cast<unsigned char>(body[i]);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X", sum);
  return body + tail;
}

// A Pathfinder DOS column definition: the name, then the first column in
// columns 26-29 and the last in 31-34.
std::string Definition(const std::string& name, const std::string& first, const std::string& last) {
  // Numbers are set flush right in four columns. They may have at most four characters: with more,
  // the unsigned subtraction wraps round and the string constructor throws. Names longer than 25
  // characters are cut.
  std::string line = name;
  line.resize(25, ' ');
  line += std::string(4 - first.size(), ' ') + first + " ";
  return line + std::string(4 - last.size(), ' ') + last;
}

// A Pathfinder DOS header: three column definitions, the three lines that
// follow them.
std::vector<std::string> DosHeader() {
  // The two blanks before Northing push its numbers two columns to the right, yet the tests expect
  // columns 1 and 12 from it. The positions must therefore be counted from the first character
  // that is not blank.
  return {
      "Pathfinder Office ASCII export",
      "  " + Definition("Northing", "1", "12"),
      Definition("Easting", "14", "24"),
      Definition("Time", "26", "36"),
      "------------",
      "",
      "------------",
  };
}

// The position and time are compared only for a fix, so cases of another kind leave them at 0.
struct RecordCase {
  const char* label;
  GpsFormat format;
  std::vector<std::string> header;
  std::string record;
  GpsLineKind kind;
  double easting = 0, northing = 0;
  float time = 0;
};

TEST(GpsRecordReaderTest, EveryFormatReadsItsRecords) {
  // Times are seconds of the day in every format: 12:34:56 is 43200 + 2040 + 56 = 45296. NMEA
  // positions stay in the sentence's own degrees-and-minutes digits, with a minus for W and S, so
  // 07530.5678,W becomes -7530.5678. Most bad NMEA cases carry a correct checksum, so that they
  // fail for the field in question and not for the sum.
  const RecordCase kCases[] = {
      {"trimble",
       GpsFormat::kTrimble4000,
       {"HEADER", "@@@@@@"},
       "17 512345.678 5123456.789 100.0 1 2 45296.5",
       GpsLineKind::kFix,
       512345.678,
       5123456.789,
       45296.5f},
      {"trimble_short",
       GpsFormat::kTrimble4000,
       {"@@@"},
       "17 512345.678 5123456.789",
       GpsLineKind::kBadRecord},
      {"dos", GpsFormat::kPathfinderDos, DosHeader(), "5123456.789   512345.678 12:34:56.00",
       GpsLineKind::kFix, 512345.678, 5123456.789, 45296},
      {"dos_time_without_colons", GpsFormat::kPathfinderDos, DosHeader(),
       "5123456.789   512345.678 123456", GpsLineKind::kBadRecord},
      {"windows_named",
       GpsFormat::kPathfinderWindows,
       {},
       "\"Line 1\",512345.678,5123456.789,12:34:56",
       GpsLineKind::kFix,
       512345.678,
       5123456.789,
       45296},
      {"windows_unnamed",
       GpsFormat::kPathfinderWindows,
       {},
       "512345.678,5123456.789,12:34:56",
       GpsLineKind::kFix,
       512345.678,
       5123456.789,
       45296},
      {"windows_no_time",
       GpsFormat::kPathfinderWindows,
       {},
       "512345.678,5123456.789,1234",
       GpsLineKind::kBadRecord},
      // The time text starts at the record's start when the ":" comes early.
      {"windows_colon_at_start",
       GpsFormat::kPathfinderWindows,
       {},
       ":5:6,1,2",
       GpsLineKind::kFix,
       0,
       1,
       306},
      {"ashtech",
       GpsFormat::kAshtech,
       {},
       "PT1 10: 2: 3.5, 512345.678 5123456.789 100.25",
       GpsLineKind::kFix,
       512345.678,
       5123456.789,
       36123.5f},
      {"sokkia",
       GpsFormat::kSokkia,
       {},
       "PT1 12:05:07.0, 512345.678 5123456.789 100.25",
       GpsLineKind::kFix,
       512345.678,
       5123456.789,
       43507},
      {"ashtech_short",
       GpsFormat::kAshtech,
       {},
       "PT1 10:02:03, 1 2        ",
       GpsLineKind::kSkipped},
      {"ashtech_no_comma",
       GpsFormat::kAshtech,
       {},
       "PT1 10:02:03 512345.678 5123456.789 100.25",
       GpsLineKind::kBadRecord},
      {"nmea",
       GpsFormat::kNmea,
       {},
       "$GPGGA,123456.78,4530.1234,N,07530.5678,W,1,08,0.9,101,M,,M,,",
       GpsLineKind::kFix,
       -7530.5678,
       4530.1234,
       45296.78f},
      {"nmea_south_east",
       GpsFormat::kNmea,
       {},
       WithChecksum("$GNGGA,000001.00,3345.5000,S,15112.2500,E,2,12,0.6,5.0,M,,M,,"),
       GpsLineKind::kFix,
       15112.25,
       -3345.5,
       1},
      {"nmea_glonass",
       GpsFormat::kNmea,
       {},
       WithChecksum("$GLGGA,235959.90,4530.1234,N,07530.5678,W,1,08,0.9,101,M,,M,,"),
       GpsLineKind::kFix,
       -7530.5678,
       4530.1234,
       86399.9f},
      {"nmea_galileo_beidou",
       GpsFormat::kNmea,
       {},
       WithChecksum("$GAGGA,120000,4530.1234,N,07530.5678,W,1,08,0.9,101,M,,M,,"),
       GpsLineKind::kFix,
       -7530.5678,
       4530.1234,
       43200},
      {"nmea_wrong_checksum",
       GpsFormat::kNmea,
       {},
       "$GPGGA,123456.78,4530.1234,N,07530.5678,W,1,08,0.9,101,M,,M,,*00",
       GpsLineKind::kBadRecord},
      {"nmea_no_fix",
       GpsFormat::kNmea,
       {},
       WithChecksum("$GPGGA,123456.78,4530.1234,N,07530.5678,W,0,00,,,M,,M,,"),
       GpsLineKind::kBadRecord},
      {"nmea_empty_position",
       GpsFormat::kNmea,
       {},
       WithChecksum("$GPGGA,123456.78,,,,,1,08,0.9,,M,,M,,"),
       GpsLineKind::kBadRecord},
      {"nmea_empty_time",
       GpsFormat::kNmea,
       {},
       WithChecksum("$GPGGA,,4530.1234,N,07530.5678,W,1,08,0.9,101,M,,M,,"),
       GpsLineKind::kBadRecord},
      {"nmea_nan_position",
       GpsFormat::kNmea,
       {},
       WithChecksum("$GPGGA,123456.78,NaN,N,07530.5678,W,1,08,0.9,101,M,,M,,"),
       GpsLineKind::kBadRecord},
      {"nmea_past_the_day",
       GpsFormat::kNmea,
       {},
       WithChecksum("$GPGGA,250000.00,4530.1234,N,07530.5678,W,1,08,0.9,101,M,,M,,"),
       GpsLineKind::kBadRecord},
      {"nmea_other_sentence",
       GpsFormat::kNmea,
       {},
       "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48",
       GpsLineKind::kUncounted},
      {"nmea_lower_case_talker",
       GpsFormat::kNmea,
       {},
       "$gpgga,123456.78,4530.1234,N,1,W,1,8",
       GpsLineKind::kUncounted},
  };
  for (const RecordCase& c : kCases) {
    SCOPED_TRACE(c.label);
    // A new reader for each case, since header, layout and failure state would otherwise carry
    // over from the one before.
    GpsRecordReader reader(c.format);
    for (const std::string& line : c.header) {
      ASSERT_NE(reader.Take(line).kind, GpsLineKind::kFormatFailure);
    }
    const GpsLine line = reader.Take(c.record);
    ASSERT_EQ(line.kind, c.kind);
    // A record that was refused has no position to compare.
    if (c.kind != GpsLineKind::kFix) continue;
    EXPECT_DOUBLE_EQ(line.fix.easting, c.easting);
    EXPECT_DOUBLE_EQ(line.fix.northing, c.northing);
    EXPECT_FLOAT_EQ(line.fix.time, c.time);
  }
}

TEST(GpsRecordReaderTest, TrimbleHeaderEndsAtTheAtLine) {
  GpsRecordReader reader(GpsFormat::kTrimble4000);
  // Header lines are not taken as records, however they look.
  EXPECT_EQ(reader.Take("17 512345.678 5123456.789 1 1 1 45296").kind, GpsLineKind::kHeader);
  // The end mark is found behind leading blanks, and the line that holds it still belongs to the
  // header. It is counted like the others, which gives 3 after the record below.
  EXPECT_EQ(reader.Take("   @@@ end of header").kind, GpsLineKind::kHeader);
  EXPECT_EQ(reader.Take("17 512345.678 5123456.789 1 1 1 45296").kind, GpsLineKind::kFix);
  EXPECT_EQ(reader.lineCount(), 3);
  EXPECT_EQ(reader.Finish(), GpsFormatFailure::kNone);
}

TEST(GpsRecordReaderTest, HeadersThatDoNotEndAreFormatFailures) {
  // An endless header cannot be told from a long one while lines are still coming, so Take reports
  // nothing and only Finish can. The two formats fail differently: one lets the user continue, the
  // other stops the program.
  GpsRecordReader trimble(GpsFormat::kTrimble4000);
  trimble.Take("no header end here");
  EXPECT_EQ(trimble.Finish(), GpsFormatFailure::kPressToContinue);

  GpsRecordReader dos(GpsFormat::kPathfinderDos);
  for (const std::string& line : DosHeader()) {
    // rfind with position 0 tests for a prefix, so this leaves out the Time definition and the
    // reader never gets its third.
    if (line.rfind("Time", 0) != 0) dos.Take(line);  // only two definitions
  }
  EXPECT_EQ(dos.Finish(), GpsFormatFailure::kPressToStop);

  GpsRecordReader cut(GpsFormat::kPathfinderDos);
  const std::vector<std::string> header = DosHeader();
  // All three definitions are present, but the last of the lines under them is missing, and the
  // header does not count as complete without it.
  for (size_t i = 0; i + 1 < header.size(); ++i) cut.Take(header[i]);  // one line short
  EXPECT_EQ(cut.Finish(), GpsFormatFailure::kPressToStop);
}

TEST(GpsRecordReaderTest, DosDefinitionWithAZeroColumnFailsAtOnce) {
  // Columns count from 1, so 0 cannot be a real column. Text that is no number and a definition
  // that ends before its columns are refused in the same way.
  for (const std::string& definition :
       {Definition("Easting", "0", "24"), Definition("Easting", "14", "0"),
        Definition("Easting", "xx", "24"), std::string("Easting")}) {
    SCOPED_TRACE(definition);
    GpsRecordReader reader(GpsFormat::kPathfinderDos);
    EXPECT_EQ(reader.Take(definition).kind, GpsLineKind::kFormatFailure);
    // The failure stays: a later line that looks like a record gets the same answer, so a caller
    // that reads on cannot collect fixes with a broken layout.
    EXPECT_EQ(reader.failure(), GpsFormatFailure::kPressToStop);
    // Nothing after a failure is read as a record.
    EXPECT_EQ(reader.Take("1 2 12:00:00").kind, GpsLineKind::kFormatFailure);
  }
}

TEST(GpsRecordReaderTest, DosColumnsComeFromTheDefinitions) {
  GpsRecordReader reader(GpsFormat::kPathfinderDos);
  for (const std::string& line : DosHeader()) reader.Take(line);
  const GpsFieldLayout& layout = reader.layout();
  // Northing comes before easting in this header, so the columns must be assigned by name and not
  // by order.
  EXPECT_EQ(layout.northing.firstColumn, 1);
  EXPECT_EQ(layout.northing.lastColumn, 12);
  EXPECT_EQ(layout.easting.firstColumn, 14);
  EXPECT_EQ(layout.easting.lastColumn, 24);
  EXPECT_EQ(layout.time.firstColumn, 26);
  EXPECT_EQ(layout.time.lastColumn, 36);
  // A record that ends before the time's columns has no time.
  EXPECT_EQ(reader.Take("5123456.789 51").kind, GpsLineKind::kBadRecord);
}

TEST(GpsRecordReaderTest, LineCounterFollowsTheFormatsRules) {
  GpsRecordReader dos(GpsFormat::kPathfinderDos);
  for (const std::string& line : DosHeader()) dos.Take(line);
  // Four header lines count; the three lines under the definitions do not.
  EXPECT_EQ(dos.lineCount(), 4);
  dos.Take("5123456.789   512345.678 12:34:56.00");
  EXPECT_EQ(dos.lineCount(), 5);

  GpsRecordReader nmea(GpsFormat::kNmea);
  nmea.Take("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48");
  nmea.Take("$GPRMC,garbage");
  // Sentences other than GGA leave the counter alone, even damaged ones, so the numbers in the
  // error list count GGA sentences and not lines of the file.
  EXPECT_EQ(nmea.lineCount(), 0);
  nmea.Take("$GPGGA,123456.78,4530.1234,N,07530.5678,W,0,00,,,M,,M,,");  // no fix, counted
  nmea.Take("$GPGGA,123457.78,4530.1234,N,07530.5678,W,1,08,,,M,,M,,");
  EXPECT_EQ(nmea.lineCount(), 2);

  GpsRecordReader ashtech(GpsFormat::kAshtech);
  // Lines too short to be a record are skipped without an error but still counted, an empty one
  // included, so later numbers agree with the file.
  ashtech.Take("short");
  ashtech.Take("");
  EXPECT_EQ(ashtech.lineCount(), 2);
}

TEST(GpsRecordReaderTest, WindowsLayoutIsDecidedByTheFirstLine) {
  GpsRecordReader named(GpsFormat::kPathfinderWindows);
  // The opening quote shows that a name comes before the position. In the next line X is then
  // passed over as the name and 3 is the easting; a layout chosen anew for each line would take X
  // as the easting.
  named.Take("\"A\",1,2,12:00:00");
  // Later lines keep the first line's layout, quote or not.
  const GpsLine next = named.Take("X,3,4,12:00:01");
  ASSERT_EQ(next.kind, GpsLineKind::kFix);
  EXPECT_DOUBLE_EQ(next.fix.easting, 3);
  EXPECT_DOUBLE_EQ(next.fix.northing, 4);
}

TEST(GpsRecordReaderTest, ChecksumsAreCheckedOnlyWhenPresent) {
  const std::string good = WithChecksum("$GPGGA,1,2,N,3,E,1");
  EXPECT_TRUE(NmeaChecksumFits(good));
  EXPECT_TRUE(NmeaChecksumFits(good + "  "));
  EXPECT_TRUE(NmeaChecksumFits("$GPGGA,1,2,N,3,E,1"));
  std::string lower = good;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Only the two hex digits are lowered, from 5C to 5c. The body must keep its capitals, because
  // changing their case would change the sum itself.
  EXPECT_TRUE(NmeaChecksumFits("$GPGGA,1,2,N,3,E,1*" + lower.substr(lower.size() - 2)));
  // Once there is a "*", exactly two hex digits must follow: none, one, letters outside hex or a
  // third digit all fail. Only a sentence without the "*" passes unchecked.
  EXPECT_FALSE(NmeaChecksumFits("$GPGGA,1,2,N,3,E,1*"));
  EXPECT_FALSE(NmeaChecksumFits("$GPGGA,1,2,N,3,E,1*4"));
  EXPECT_FALSE(NmeaChecksumFits("$GPGGA,1,2,N,3,E,1*ZZ"));
  EXPECT_FALSE(NmeaChecksumFits(good + "0"));
}

}  // namespace
}  // namespace vel
