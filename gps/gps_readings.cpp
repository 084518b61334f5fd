/*
 * Sorts the items of the data file for the merge and turns the wanted ones into timed readings.
 * ClassifyDataItem looks at the first letter and passes lines to LineItem and readings to
 * ReadingItem, which keeps those of the chosen mode and orientation. The kind it returns tells the
 * caller whether to store, log or silently skip the item.
 */
#include "gps/gps_readings.h"

#include "core/number_text.h"
#include "core/profile_store.h"
#include "gps/gps_fields.h"

namespace vel {
namespace {

constexpr size_t kStampLength = 11;  // hh:mm:ss.ss

bool WantsConductivity(Components components) {
  return components != Components::kInphase;
}
bool WantsInphase(Components components) {
  return components != Components::kConductivity;
}

GpsDataItem LineItem(std::string_view item) {
  GpsDataItem result{GpsItemKind::kLine, {}};
  result.reading.time = -1;
  // The "LINE " prefix is fixed at five characters, which the merge cuts off again to get the
  // name.
  result.reading.text = "LINE " + std::string(extractTextField(item, 2, ' ').text);
  return result;
}

GpsDataItem ReadingItem(std::string_view item, const GpsMergeSettings& settings) {
  if (item.size() < 3 || item[1] != Letter(settings.dipoleMode) ||
      item[2] != Letter(settings.orientation)) {
    return {GpsItemKind::kIgnored, {}};
  }
  GpsDataItem result{GpsItemKind::kReading, {}};
  TimedReading& reading = result.reading;
  // Only noted here and acted on after the stamp is parsed, so an item with a bad stamp is logged
  // even when its value is missing.
  bool missing = false;
  if (WantsConductivity(settings.components)) {
    const GpsNumber value = extractNumericField(item, 3, ' ');
    if (!value.ok) return {GpsItemKind::kBadReading, {}};
    reading.conductivity = static_cast<float>(value.value);
    missing = missing || reading.conductivity > kMissingAbove;
  }
  if (WantsInphase(settings.components)) {
    const GpsNumber value = extractNumericField(item, 4, ' ');
    if (!value.ok) return {GpsItemKind::kBadReading, {}};
    reading.inphase = static_cast<float>(value.value);
    missing = missing || reading.inphase > kMissingAbove;
  }
  std::string_view stamp = TrimBlanks(item);
  // The stamp is the last 11 characters of the trimmed item, whatever fields stand before it.
  if (stamp.size() > kStampLength) stamp = stamp.substr(stamp.size() - kStampLength);
  float seconds = 0;
  if (!ParseReadingStamp(stamp, seconds)) return {GpsItemKind::kBadReading, {}};
  // A skipped station or a missing reading has nothing to place.
  if (missing) return {GpsItemKind::kMissingValue, {}};
  reading.time = seconds + settings.timeShift;
  // A shift of -30 s turns 10 s into -20, which becomes 86380; a time left negative could be
  // confused with the -1 of a line marker.
  if (reading.time < 0) reading.time += 86400.0f;
  reading.text.assign(stamp);
  // Only the GIS exports write the station.
  if (settings.exportFormat != ExportFormat::kNone) {
    // An unreadable station does not reject the reading; the field just keeps its initial value.
    if (const GpsNumber station = extractNumericField(item, 2, ' '); station.ok)
      reading.station = static_cast<float>(station.value);
  }
  return result;
}

}  // namespace

bool ParseReadingStamp(std::string_view stamp, float& seconds) {
  if (stamp.size() != kStampLength || stamp[2] != ':' || stamp[5] != ':') return false;
  const auto part = [&](size_t from, size_t count) {
    return static_cast<float>(LeadingNumber(stamp.substr(from, count)));
  };
  // For example, 01:02:03.50 gives 3600 + 120 + 3.5 = 3723.5 seconds.
  seconds = part(0, 2) * 3600.0f + part(3, 2) * 60.0f + part(6, 5);
  return seconds >= 0 && seconds < 86400.0f;
}

GpsDataItem ClassifyDataItem(std::string_view item, const GpsMergeSettings& settings) {
  // A blank line (the end of many edited files) holds no record.
  if (TrimBlanks(item).empty()) return {GpsItemKind::kIgnored, {}};
  // The blank test above guarantees that there is a first character to read.
  switch (item[0]) {
    case 'T':
    case 'P':
    case 'C':
    case 'D':
    case 'X':
      return {GpsItemKind::kIgnored, {}};
    case 'L':
      return LineItem(item);
    case 'S':
    case 'R':
    case 'N':
      return ReadingItem(item, settings);
    default:
      return {GpsItemKind::kUnrecognized, {}};
  }
}

}  // namespace vel
