#include "gps/gps_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace vel {
namespace {

struct FieldCase {
  const char* record;
  int n;
  char separator;
  bool ok;
  const char* text;
  double value;
};

TEST(GpsFieldsTest, FieldsAreCutAtTheSeparatorWithBlanksTrimmed) {
  const FieldCase kCases[] = {
      // A run of blanks is one blank separator; blanks at both ends do not count.
      {"   alpha    12.5   -3e2  ", 1, ' ', true, "alpha", 0},
      {"   alpha    12.5   -3e2  ", 2, ' ', true, "12.5", 12.5},
      {"   alpha    12.5   -3e2  ", 3, ' ', true, "-3e2", -300},
      {"   alpha    12.5   -3e2  ", 4, ' ', false, "", 0},
      // Blanks after a comma are ignored, blanks before it are trimmed off the field.
      {"a , 12.25 ,x", 2, ',', true, "12.25", 12.25},
      {"a,,c", 2, ',', true, "", 0},
      {"a,b,", 3, ',', false, "", 0},
      // The leading-number rule: digits up to the first other character.
      {"1,4530.1234N,x", 2, ',', true, "4530.1234N", 4530.1234},
      {"1,NaN,x", 2, ',', true, "NaN", 0},
      {"", 1, ' ', false, "", 0},
      {"   ", 1, ' ', false, "", 0},
      {"one", 0, ' ', false, "", 0},
      // Tabs are not blanks.
      {"\tx y", 1, ' ', true, "\tx", 0},
  };
  for (const FieldCase& c : kCases) {
    SCOPED_TRACE(std::string(c.record) + " field " + std::to_string(c.n));
    const GpsText text = extractTextField(c.record, c.n, c.separator);
    EXPECT_EQ(text.ok, c.ok);
    EXPECT_EQ(std::string(text.text), c.text);
    const GpsNumber number = extractNumericField(c.record, c.n, c.separator);
    EXPECT_EQ(number.ok, c.ok);
    EXPECT_DOUBLE_EQ(number.value, c.value);
  }
}

TEST(GpsFieldsTest, PositionsKeepSixtyFourBitPrecision) {
  const GpsNumber value = extractNumericField("P 5034567.123456 x", 2, ' ');
  ASSERT_TRUE(value.ok);
  EXPECT_DOUBLE_EQ(value.value, 5034567.123456);
}

TEST(GpsFieldsTest, ClockTimesAreSummedFromTheirThreeParts) {
  const struct {
    const char* text;
    float seconds;
    bool colons;
  } kCases[] = {
      {"12:34:56", 45296, true},
      {"  14:05:09.25  ", 50709.25f, true},
      {"10:02:03", 36123, true},
      {"0:0:0.5", 0.5f, true},
      {"23:59:59.99", 86399.99f, true},
      {"25:00:00", 90000, true},  // past the day: the reader refuses it, not the sum
      {"12:34", 45240, false},
      {"1234", 4442400, false},
      {"", 0, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_FLOAT_EQ(parseClockTime(c.text), c.seconds);
    EXPECT_EQ(HasClockColons(c.text), c.colons);
  }
}

}  // namespace
}  // namespace vel
