/*
 * Checks the text records the merge writes: the XYZ lines the user gets and the intermediate
 * records that carry fixes and readings from one step to the next. XYZ lines have fixed widths and
 * rounded values, while intermediate records must give back exactly what was put in. The parsers
 * take a record without its line end and return nothing when it is damaged.
 */
#include "gps/gps_records.h"

#include <gtest/gtest.h>

#include <string>

namespace vel {
namespace {

TEST(GpsRecordsTest, XyzLinesFollowTheChosenColumns) {
  const TimedReading reading{50709.25f, 12.069f, 2.037f, "14:05:09.25"};
  const struct {
    const char* label;
    Components components;
    bool timeColumn;
    GpsFormat format;
    const char* line;
  } kCases[] = {
      {"both_with_time", Components::kBoth, true, GpsFormat::kPathfinderDos,
       "   512345.678  5123456.789     12.07      2.04  14:05:09.25\r\n"},
      {"conductivity_without_time", Components::kConductivity, false, GpsFormat::kPathfinderDos,
       "   512345.678  5123456.789     12.07 \r\n"},
      {"inphase_with_time", Components::kInphase, true, GpsFormat::kTrimble4000,
       "   512345.678  5123456.789      2.04  14:05:09.25\r\n"},
      {"nmea_keeps_seven_decimals", Components::kBoth, false, GpsFormat::kNmea,
       // Seven decimals leave no blank between UTM-sized values.
       " 512345.67800005123456.7890000     12.07      2.04 \r\n"},
  };
  // Positions take 13 columns with three decimals, or 15 with seven for NMEA, and each value takes
  // 10 with two, so 12.069 appears as 12.07. Without the time column a single blank is left before
  // the line end.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    GpsMergeSettings settings;
    settings.components = c.components;
    settings.timeColumn = c.timeColumn;
    settings.gpsFormat = c.format;
    EXPECT_EQ(XyzRecord(512345.678, 5123456.789, reading, settings), c.line);
  }
}

TEST(GpsRecordsTest, NmeaPositionsFitTheirPicture) {
  GpsMergeSettings settings;
  settings.gpsFormat = GpsFormat::kNmea;
  settings.components = Components::kConductivity;
  settings.timeColumn = false;
  EXPECT_EQ(XyzRecord(-7530.5678, 4530.1234, {0, 12.5f, 0, ""}, settings),
            "  -7530.5678000   4530.1234000     12.50 \r\n");
  // Too wide for the picture: written in full behind a "%".
  EXPECT_EQ(XyzRecord(123456789.0, 1, {0, 1, 0, ""}, settings).substr(0, 10), "%123456789");
}

TEST(GpsRecordsTest, IntermediateRecordsComeBackBitForBit) {
  // The values need about 17 significant digits to survive as text, and the time lies past 86400
  // to show that it is not wrapped. They are compared with EXPECT_EQ because any rounding would
  // count as a failure.
  const GpsFix fix{86405.25f, 512345.67890123456, -4530.123456789012};
  const std::optional<GpsFix> fixBack =
      ParseFixRecord(FixRecord(fix).substr(0, FixRecord(fix).size() - 2));
  ASSERT_TRUE(fixBack);
  EXPECT_EQ(fixBack->time, fix.time);
  EXPECT_EQ(fixBack->easting, fix.easting);
  EXPECT_EQ(fixBack->northing, fix.northing);

  // A time of -1 makes this a line marker. Its text holds a comma, the character that separates
  // the fields, so the text has to come last and take all that remains.
  const TimedReading marker{-1, 0, 0, "LINE a,b c"};
  std::string record = ReadingRecord(marker);
  record.resize(record.size() - 2);
  const std::optional<TimedReading> back = ParseReadingRecord(record);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->isLineMarker());
  EXPECT_EQ(back->text, "LINE a,b c");
  // No station is different from station 0, so an empty field must come back as no value.
  EXPECT_FALSE(back->station.has_value());

  // A reading's station comes back with it.
  TimedReading reading{50709.25f, 12.069f, 2.037f, "14:05:09.25"};
  reading.station = 12.5f;
  record = ReadingRecord(reading);
  record.resize(record.size() - 2);
  const std::optional<TimedReading> readingBack = ParseReadingRecord(record);
  ASSERT_TRUE(readingBack);
  EXPECT_EQ(readingBack->station, 12.5f);
  EXPECT_EQ(readingBack->inphase, reading.inphase);
  EXPECT_EQ(readingBack->text, "14:05:09.25");
}

TEST(GpsRecordsTest, DamagedIntermediateRecordsAreRefused) {
  // A fix needs exactly three numbers: too few, text in place of a number and a fourth field are
  // all refused, so a damaged work file cannot turn into a false position.
  for (const char* record : {"", "1,2", "1,2,x,", "a,b,c,", "1,2,3,4"}) {
    SCOPED_TRACE(record);
    EXPECT_FALSE(ParseFixRecord(record));
  }
  EXPECT_FALSE(ParseReadingRecord("1,2"));
  EXPECT_FALSE(ParseReadingRecord("1,2,3,x,12:00:00.00"));  // a station that is no number
}

}  // namespace
}  // namespace vel
