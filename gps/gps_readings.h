#pragma once
// The items of a time-stamped data file as the merge sees them: line
// records, readings of the chosen mode and orientation with their time,
// records to ignore and records to log. Pure: no file, no screen.

#include <optional>
#include <string>
#include <string_view>

#include "gps/gps_settings.h"

namespace vel {

/// A reading with its time (shift applied) and the time text as recorded,
/// or a line marker (time below 0, text "LINE " + the line's name).
struct TimedReading {
  float time = 0;
  float conductivity = 0;
  float inphase = 0;
  std::string text;
  std::optional<float> station = std::nullopt;  // exports: field 2, when a number

  bool isLineMarker() const { return time < 0; }
};

enum class GpsItemKind {
  kIgnored,       // T, P, C, D and X records, other modes and orientations
  kLine,          // an "L" record: the reading holds the line marker
  kReading,       // a reading to position
  kMissingValue,  // a reading whose chosen values are missing readings (above 7000)
  kBadReading,    // a reading without the chosen values or a time stamp: log it
  kUnrecognized,  // no record of a data file: log it
};

struct GpsDataItem {
  GpsItemKind kind = GpsItemKind::kIgnored;
  TimedReading reading;
};

/// One item of the data file (an item ends at a comma or a line end).
GpsDataItem ClassifyDataItem(std::string_view item, const GpsMergeSettings& settings);

/// Seconds of the day of a stamp hh:mm:ss.ss; false when the text is not
/// in that form or past the day.
bool ParseReadingStamp(std::string_view stamp, float& seconds);

}  // namespace vel
