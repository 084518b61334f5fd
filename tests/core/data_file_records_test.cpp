// Byte-exact records of the three writers.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/data_file_records.h"

namespace vel {
namespace {

TEST(DataFileRecords, BareFileNameDropsDriveAndDirectories) {
  EXPECT_EQ(BareFileName("C:\\SURVEY\\LINE1.K72"), "LINE1.K72");
  EXPECT_EQ(BareFileName("A:ZONE.K72"), "ZONE.K72");
  EXPECT_EQ(BareFileName("data/zone.k72"), "zone.k72");
  EXPECT_EQ(BareFileName("PLAIN.K72"), "PLAIN.K72");
}

TEST(LineSaveRecords, HeaderFitsTheNameIntoTwelveColumns) {
  EXPECT_EQ(save_records::HeaderRecord(false, "C:\\DATA\\OUT.K72"),
            "TR72K V1.00 OUT.K72      PC\r\n");
  EXPECT_EQ(save_records::HeaderRecord(true, "AVERYLONGNAME.K72"),
            "GP72K V1.00 AVERYLONGNAM PC\r\n");
}

TEST(LineSaveRecords, LineRecordSaysOneOrientationPerStation) {
  ProfileLine line;
  line.lineName = "L100";
  line.component = 'B';
  line.mode = 'H';
  line.orientation = '2';
  line.directionCode = 2;
  EXPECT_EQ(save_records::LineRecord(line), "L   L100     BH1  W  N 0.0\r\n");
  line.lineName = "TOOLONGNAME";
  line.directionCode = 7;
  EXPECT_EQ(save_records::LineRecord(line), "L   TOOLONGN BH1  E  N 0.0\r\n");
}

TEST(LineSaveRecords, TimeRecordFillsGroupsWithZeros) {
  struct Case {
    std::array<int16_t, 3> date;
    std::array<int16_t, 2> time;
    const char* expected;
  };
  const Case kCases[] = {
      {{12, 21, 94}, {1430, 5}, "T   12/21/94 14:30:05\r\n"},
      {{5, 3, 1996}, {905, 0}, "T   05/03/96 09:05:00\r\n"},
      {{0, 0, 0}, {0, 0}, "T   00/00/00 00:00:00\r\n"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(save_records::TimeRecord(c.date, c.time), c.expected) << c.expected;
  }
}

TEST(LineSaveRecords, ReadingRecordTagsAndMarkers) {
  struct Case {
    int16_t flags;
    const char* expected;
  };
  const Case kCases[] = {
      {0, "SV20    12.346      .500    -3.250\r\n"},
      {1, "SV21    12.346      .500    -3.250\r\n"},
      {2, "NV20    12.346      .500    -3.250\r\n"},
      {3, "NV21    12.346      .500    -3.250\r\n"},
  };
  for (const Case& c : kCases) {
    DataPoint point{12.3456f, 0.5f, -3.25f, 0.0f, c.flags};
    EXPECT_EQ(save_records::ReadingRecord(point, 'V', '2', false), c.expected) << c.flags;
  }
}

TEST(LineSaveRecords, ReadingRecordWithTimeStampAndSkippedStation) {
  DataPoint skipped{150.0f, kSkippedValue, kSkippedValue, 50709.25f, 0};
  EXPECT_EQ(save_records::ReadingRecord(skipped, 'H', '1', true),
            "SH10   150.000  8000.000  8000.000  14:05:09.25\r\n");
}

TEST(LineSaveRecords, CommentRecordKeepsTheTextInTheColumnsTheReaderTakes) {
  EXPECT_EQ(save_records::CommentRecord("creek crossing"), "C creek crossing\r\n");
  EXPECT_EQ(save_records::CommentRecord("0123456789ABCDEFGH"), "C 0123456789ABCDEF\r\n");
}

TEST(LoggerRecords, HeaderLineAndTimeRecords) {
  EXPECT_EQ(logger_records::HeaderRecord(false, "C:\\FIELD\\SITE4.K72"),
            "TR72K V1.00 R72K SITE4.K72\r\n");
  EXPECT_EQ(logger_records::HeaderRecord(true, "SITE4.K72"), "GP72K V1.00 R72K SITE4.K72\r\n");
  EXPECT_EQ(logger_records::LineRecord("A7", 'Q', 'V', 2, 'N', true, 0.0f),
            "L   A7       QV2  N N0.0\r\n");
  EXPECT_EQ(logger_records::LineRecord("A7", 'B', 'H', 1, 'S', false, 0.5f),
            "L   A7       BH1  S Y.5\r\n");
  EXPECT_EQ(logger_records::LineRecord("A7", 'I', 'V', 1, 'E', false, 1.0f),
            "L   A7       IV1  E Y1\r\n");
  EXPECT_EQ(logger_records::TimeRecord("12-21-1994", "14:30:05"), "T   12-21-1994 14:30:05\r\n");
}

TEST(LoggerRecords, ReadingRecordUsesThePicture) {
  EXPECT_EQ(logger_records::ReadingRecord('S', 'V', '1', '1', 100.0f, 12.5f, -3.25f, std::nullopt),
            "SV11   100.000    12.500    -3.250\r\n");
  EXPECT_EQ(logger_records::ReadingRecord('R', 'V', '2', '0', 100.0f, 12.5f, -3.25f, 50709.25f),
            "RV20   100.000    12.500    -3.250  14:05:09.25\r\n");
}

TEST(LoggerRecords, ValueTooWideForThePictureKeepsTheColumns) {
  const std::string record =
      logger_records::ReadingRecord('S', 'V', '1', '0', 1234567.0f, 1.0f, 2.0f, std::nullopt);
  EXPECT_EQ(record, "SV101234567.00     1.000     2.000\r\n");
}

TEST(LoggerRecords, PictureHoldsValuesFromMinus99999To999999) {
  for (const double fits : {0.0, 999999.999, 999999.9994, -99999.999, -99999.9994, 0.0004})
    EXPECT_TRUE(logger_records::FitsReadingPicture(fits)) << fits;
  for (const double wide : {999999.9995, 1e6, -99999.9995, -100000.0, -1e38, 1e38,
                            std::numeric_limits<double>::infinity(), std::nan("")})
    EXPECT_FALSE(logger_records::FitsReadingPicture(wide)) << wide;
}

TEST(ConversionRecords, AllRecords) {
  EXPECT_EQ(conversion_records::HeaderRecord(true, "SITE4", "JONES"),
            "GP72K V1.00 SITE4      JONES     \r\n");
  EXPECT_EQ(conversion_records::LineRecord("LINE12", 'B', 'B', '2', 'W', false, "00.50"),
            "L   LINE12   BB2  W A00.50\r\n");
  EXPECT_EQ(conversion_records::LineRecord("LINE12", 'Q', 'V', '1', 'N', true, "0"),
            "L   LINE12   QV1  N M0    \r\n");
  EXPECT_EQ(conversion_records::TimeRecord("12-21-1994", "14:30:05"),
            "T   12-21-1994 14:30:05\r\n");
  EXPECT_EQ(conversion_records::ReadingRecord('R', 'H', '2', '1', 10.0f, kSkippedValue,
                                              kSkippedValue, "15:42:09.30"),
            "RH21    10.000  8000.000  8000.000 15:42:09.30\r\n");
  EXPECT_EQ(conversion_records::ReadingRecord('S', 'V', '1', '0', 0.0f, 0.5f, 1.0f, std::nullopt),
            "SV10     0.000      .500     1.000\r\n");
  EXPECT_EQ(conversion_records::CommentRecord("fence at 120 m east"), "C fence at 120\r\n");
}

}  // namespace
}  // namespace vel
