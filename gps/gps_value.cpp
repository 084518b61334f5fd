/*
 * Finds the easting, northing and time of one record by the rules of its format. DefaultGpsLayout
 * says where the fields are to begin with, and readGpsValue picks the reader from the format and
 * the kind of value. A time that cannot be found comes back with ok false, which GpsRecordReader
 * turns into a bad record.
 */
#include "gps/gps_value.h"

#include "core/number_text.h"

namespace vel {
namespace {

// Columns first to last (from 1) of the record, as far as it reaches.
std::string_view Columns(std::string_view record, int first, int last) {
  if (first < 1) first = 1;
  if (last < first || static_cast<size_t>(first) > record.size()) return {};
  return record.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
}

GpsNumber ClockValue(std::string_view text) {
  text = TrimBlanks(text);
  if (!HasClockColons(text)) return {};
  return {parseClockTime(text), true};
}

// The W time: from two characters before the first ":" on, long enough to
// take the hours and everything after them when the time is the last field.
GpsNumber WindowsTime(std::string_view record) {
  const size_t colon = record.find(':');
  if (colon == std::string_view::npos) return {};
  // Near the start of the record the subtraction would wrap around, so the start is then 0.
  const size_t start = colon >= 2 ? colon - 2 : 0;
  return ClockValue(record.substr(start, colon + 9));
}

// The A and S time: between the record's first blank and its first comma.
GpsNumber AshtechTime(std::string_view record) {
  // Trimming first keeps a leading blank from being taken for the one before the time: "7
  // 12:05:07.0, ..." gives "12:05:07.0".
  record = TrimBlanks(record);
  const size_t blank = record.find(' ');
  if (blank == std::string_view::npos) return {};
  const size_t comma = record.find(',', blank);
  if (comma == std::string_view::npos) return {};
  return ClockValue(record.substr(blank + 1, comma - blank - 1));
}

// The NMEA hhmmss.ss field.
GpsNumber NmeaTime(std::string_view record, const GpsFieldRef& ref) {
  const GpsText field = extractTextField(record, ref.field, ',');
  if (!field.ok) return {};
  const auto part = [&](size_t from, size_t count) {
    return from < field.text.size() ? LeadingNumber(field.text.substr(from, count)) : 0.0;
  };
  // "101530.50" gives 10 * 3600 + 15 * 60 + 30.50 = 36930.5. Five characters are taken for the
  // seconds, so further decimals are dropped, and a part the field is too short for counts as 0.
  const float seconds = static_cast<float>(part(0, 2)) * 3600.0f +
                        static_cast<float>(part(2, 2)) * 60.0f + static_cast<float>(part(4, 5));
  return {seconds, true};
}

GpsNumber NmeaCoordinate(std::string_view record, const GpsFieldRef& ref) {
  GpsNumber value = extractNumericField(record, ref.field, ',');
  if (!value.ok) return value;
  const GpsText hemisphere = extractTextField(record, ref.field + 1, ',');
  // South and west become negative; the number is otherwise kept as the field writes it.
  if (hemisphere.ok && (hemisphere.text == "S" || hemisphere.text == "W")) {
    value.value = -value.value;
  }
  return value;
}

}  // namespace

GpsFieldLayout DefaultGpsLayout(GpsFormat format) {
  // An empty entry means no fixed field: the A, S and W times are found by searching the record,
  // and the D columns come from the file's header.
  switch (format) {
    case GpsFormat::kTrimble4000:
      return {{2}, {3}, {7}, ' '};
    case GpsFormat::kAshtech:
    case GpsFormat::kSokkia:
      return {{3}, {4}, {}, ' '};
    case GpsFormat::kPathfinderDos:
      return {{}, {}, {}, ' '};
    case GpsFormat::kPathfinderWindows:
      return {{1}, {2}, {}, ','};
    case GpsFormat::kNmea:
      return {{5}, {3}, {2}, ','};
  }
  return {};
}

GpsNumber readGpsValue(std::string_view record, GpsValueKind which, GpsFormat format,
                       const GpsFieldRef& ref, char separator) {
  const bool time = which == GpsValueKind::kTime;
  switch (format) {
    case GpsFormat::kTrimble4000:
      // Both kinds are read as plain numbers here, so the time field must already hold seconds of
      // the day.
      return extractNumericField(record, ref.field, ' ');
    case GpsFormat::kPathfinderDos: {
      const std::string_view text = Columns(record, ref.firstColumn, ref.lastColumn);
      if (time) return ClockValue(text);
      return {LeadingNumber(TrimBlanks(text)), true};
    }
    case GpsFormat::kAshtech:
    case GpsFormat::kSokkia:
      return time ? AshtechTime(record) : extractNumericField(record, ref.field, ' ');
    case GpsFormat::kPathfinderWindows:
      return time ? WindowsTime(record) : extractNumericField(record, ref.field, separator);
    case GpsFormat::kNmea:
      return time ? NmeaTime(record, ref) : NmeaCoordinate(record, ref);
  }
  return {};
}

}  // namespace vel
