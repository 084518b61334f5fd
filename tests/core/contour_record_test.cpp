/*
 * Compares the records of a contour file character by character, line ends included. A data record
 * is made from one reading in fixed columns: two coordinates, then the chosen components, then the
 * time of day if it is wanted. A line record carries only a number. The readings are filled in
 * directly, so no file or store is needed.
 */
#include "core/contour_record.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

using namespace contour_components;

TEST(ContourDataRecordTest, BothComponentsOfTheExampleReading) {
  const ContourReading reading{100, 2500, 12.5f, -3.25f, 0};
  const std::string record = ContourDataRecord(reading, kBoth, false);
  EXPECT_EQ(record, "       100.000      2500.000     12.500     -3.250\r\n");
  // Two coordinates of 14 columns and two values of 11 make 50; the line end adds 2.
  EXPECT_EQ(record.size(), 50u + 2u);
}

TEST(ContourDataRecordTest, FieldsByComponentsAndTimeStamps) {
  struct Case {
    int components;
    bool withTime;
    float timeOfDay;
    const char* record;
  };
  const Case kCases[] = {
      {kConductivity, false, 0, "         1.500        -2.250      0.500\r\n"},
      {kInphase, false, 0, "         1.500        -2.250   -700.125\r\n"},
      {kConductivity, true, 50709.25f, "         1.500        -2.250      0.500   14:05:09.25\r\n"},
      {kInphase, true, 0, "         1.500        -2.250   -700.125   00:00:00.00\r\n"},
      {kBoth, true, 3600, "         1.500        -2.250      0.500   -700.125   01:00:00.00\r\n"},
  };
  // The time is in seconds since midnight: 50709.25 is 14 * 3600 + 5 * 60 + 9.25, written as
  // 14:05:09.25.
  for (const Case& c : kCases) {
    const ContourReading reading{1.5f, -2.25f, 0.5f, -700.125f, c.timeOfDay};
    EXPECT_EQ(ContourDataRecord(reading, c.components, c.withTime), c.record)
        << "components " << c.components << " time " << c.withTime;
  }
}

TEST(ContourDataRecordTest, RecordLengthsWithoutLineEnd) {
  const ContourReading reading{};
  EXPECT_EQ(ContourDataRecord(reading, kConductivity, false).size() - 2, 39u);
  EXPECT_EQ(ContourDataRecord(reading, kBoth, false).size() - 2, 50u);
  // The time adds 14 columns, three blanks and 11 characters, to the 39 without it.
  EXPECT_EQ(ContourDataRecord(reading, kConductivity, true).size() - 2, 53u);
  EXPECT_EQ(ContourDataRecord(reading, kBoth, true).size() - 2, 64u);
}

TEST(ContourDataRecordTest, TooWideNumbersAreWrittenWholeAfterAPercentSign) {
  // Eleven digits do not fit the coordinate picture, eight the value picture;
  // seven still fill it exactly. The whole number keeps its single-precision
  // digits.
  const ContourReading reading{12345678901.0f, -0.25f, 12345678.0f, 1234567.0f, 0};
  EXPECT_EQ(ContourDataRecord(reading, kBoth, false),
            "%12345679000.000        -0.250%12345678.0001234567.000\r\n");
}

TEST(ContourLineRecordTest, NumberInThePlainNumberForm) {
  // A blank stands where a minus would go, a fraction has no zero before its point, and one blank
  // comes before the line end.
  EXPECT_EQ(ContourLineRecord(2500), "LINE  2500 \r\n");
  EXPECT_EQ(ContourLineRecord(-12.5f), "LINE -12.5 \r\n");
  EXPECT_EQ(ContourLineRecord(0.5f), "LINE  .5 \r\n");
  EXPECT_EQ(ContourLineRecord(0), "LINE  0 \r\n");
}

}  // namespace
}  // namespace vel
