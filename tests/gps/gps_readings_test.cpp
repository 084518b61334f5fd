/*
 * Checks how one record of a data file is sorted for the merge: as a line marker, a usable
 * reading, a reading with missing values, a bad one, or something to ignore or report.
 * ClassifyDataItem gets the record and the merge settings together, since the chosen mode,
 * orientation and components decide whether a reading is wanted and which fields it needs. The
 * tests vary one of these at a time around the same settings.
 */
#include "gps/gps_readings.h"

#include <gtest/gtest.h>

#include <string>

namespace vel {
namespace {

// Mode and orientation are fixed, so readings marked V1, such as SV10, RV10 and NV11, are the
// wanted ones throughout. A shift of 0 leaves the stamps as they are.
GpsMergeSettings Choice(Components components, float shift = 0) {
  GpsMergeSettings settings;
  settings.dipoleMode = DipoleMode::kVertical;
  settings.orientation = Orientations::kFirst;
  settings.components = components;
  settings.timeShift = shift;
  return settings;
}

TEST(GpsReadingsTest, ItemsAreSortedByTheirFirstCharacter) {
  const struct {
    const char* item;
    GpsItemKind kind;
  } kCases[] = {
      {"T   10-15-1996 14:05:09", GpsItemKind::kIgnored},
      {"P anything", GpsItemKind::kIgnored},
      {"C   a comment", GpsItemKind::kIgnored},
      {"D x", GpsItemKind::kIgnored},
      {"X 1     5.000", GpsItemKind::kIgnored},
      {"L   GPS1     BB1  E Y.5", GpsItemKind::kLine},
      {"SV10     0.000    12.069     2.037  14:05:09.25", GpsItemKind::kReading},
      {"RV10     0.000    12.069     2.037  14:05:09.25", GpsItemKind::kReading},
      {"NV11     0.000    12.069     2.037  14:05:09.25", GpsItemKind::kReading},
      // Another mode or orientation is not wanted.
      {"SH10     0.000    12.069     2.037  14:05:09.25", GpsItemKind::kIgnored},
      {"SV20     0.000    12.069     2.037  14:05:09.25", GpsItemKind::kIgnored},
      {"SV", GpsItemKind::kIgnored},
      // A reading without its values or its stamp is logged.
      {"SV10     0.000    12.069", GpsItemKind::kBadReading},
      {"SV10     0.000    12.069     2.037", GpsItemKind::kBadReading},
      {"SV10     0.000    12.069     2.037  25:00:00.00", GpsItemKind::kBadReading},
      // Missing readings have nothing to place.
      {"SV10     5.000  8000.000  8000.000  00:00:00.00", GpsItemKind::kMissingValue},
      {"Q what", GpsItemKind::kUnrecognized},
      {"\x01\x02", GpsItemKind::kUnrecognized},
      {"   ", GpsItemKind::kIgnored},
  };
  // The mode is checked before the values: SH10 and SV20 are ignored, while an SV10 record that is
  // cut short is a bad reading. Ignored items stay out of the error list, so the difference
  // matters to the user.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(ClassifyDataItem(c.item, Choice(Components::kBoth)).kind, c.kind);
  }
}

TEST(GpsReadingsTest, ReadingKeepsItsValuesTimeAndStamp) {
  // The stamp becomes seconds of the day: 14 * 3600 + 5 * 60 + 9.25 = 50709.25. Its text is kept
  // beside the number for output, without the blanks that end the record.
  const GpsDataItem item = ClassifyDataItem("SV10    12.000    12.069     2.037  14:05:09.25   ",
                                            Choice(Components::kBoth));
  ASSERT_EQ(item.kind, GpsItemKind::kReading);
  EXPECT_FLOAT_EQ(item.reading.conductivity, 12.069f);
  EXPECT_FLOAT_EQ(item.reading.inphase, 2.037f);
  EXPECT_FLOAT_EQ(item.reading.time, 50709.25f);
  EXPECT_EQ(item.reading.text, "14:05:09.25");
}

TEST(GpsReadingsTest, OnlyTheChosenComponentNeedsItsField) {
  // Conductivity alone is read from field 3; field 4 may be missing.
  const GpsDataItem item =
      ClassifyDataItem("SV10 1.0 12.5 14:05:09.25", Choice(Components::kConductivity));
  // The stamp is the fourth field here and the fifth in a full record, so it cannot be looked for
  // at a fixed place. An 8000.000 marks a missing value and matters only in a component that was
  // chosen.
  ASSERT_EQ(item.kind, GpsItemKind::kReading);
  EXPECT_FLOAT_EQ(item.reading.conductivity, 12.5f);
  // A missing inphase does not drop a conductivity-only reading.
  EXPECT_EQ(
      ClassifyDataItem("SV10 1.0 12.5 8000.000 14:05:09.25", Choice(Components::kConductivity))
          .kind,
      GpsItemKind::kReading);
  EXPECT_EQ(
      ClassifyDataItem("SV10 1.0 12.5 8000.000 14:05:09.25", Choice(Components::kInphase)).kind,
      GpsItemKind::kMissingValue);
}

TEST(GpsReadingsTest, TimeShiftIsAddedAndWrapsBeforeMidnight) {
  const struct {
    const char* stamp;
    float shift;
    float time;
  } kCases[] = {
      {"00:00:10.00", -20, 86390},
      {"00:00:10.00", 0, 10},
      {"23:59:59.50", 1, 86400.5f},  // past the day stays: the matching counts the days
      {"12:00:00.00", 2.5f, 43202.5f},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stamp);
    const std::string item = std::string("SV10 0.0 1.0 2.0  ") + c.stamp;
    // With a shift of -20, ten seconds after midnight becomes -10 and then 86400 - 10 = 86390. The
    // text keeps the original stamp, so the shift affects the matching but not the time that is
    // written.
    const GpsDataItem classified = ClassifyDataItem(item, Choice(Components::kBoth, c.shift));
    ASSERT_EQ(classified.kind, GpsItemKind::kReading);
    EXPECT_FLOAT_EQ(classified.reading.time, c.time);
    EXPECT_EQ(classified.reading.text, c.stamp);
  }
}

TEST(GpsReadingsTest, LineRecordGivesItsMarker) {
  const GpsDataItem item = ClassifyDataItem("L   GPS1     BB1  E Y.5", Choice(Components::kBoth));
  ASSERT_EQ(item.kind, GpsItemKind::kLine);
  // A marker travels in the same type as a reading, so the order of lines and readings is kept in
  // one stream. Its text is the finished LINE record, with the blanks that pad the name removed.
  EXPECT_TRUE(item.reading.isLineMarker());
  EXPECT_EQ(item.reading.text, "LINE GPS1");
}

}  // namespace
}  // namespace vel
