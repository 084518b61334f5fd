/*
 * Writes fixes and readings as comma-separated lines and reads them back, and formats the lines of
 * the created file. Each writer of an intermediate line has a parser that takes the same fields in
 * the same order, so the two must change together. The parsers expect the line without its line
 * end.
 */
#include "gps/gps_records.h"

#include <charconv>

#include "core/number_text.h"

namespace vel {
namespace {

template <class T>
void AppendNumber(std::string& text, T value) {
  // Without a precision, to_chars writes the shortest text that from_chars turns back into the
  // same value, whatever the locale; 40 characters hold any float or double in that form.
  char buffer[40];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, ec == std::errc() ? end : buffer);
}

// Takes the number before the next comma off the front of `rest`.
template <class T>
bool TakeNumber(std::string_view& rest, T& value) {
  const size_t comma = rest.find(',');
  if (comma == std::string_view::npos) return false;
  // The number must fill the field, so "12x," and an empty field fail, and the front is cut off
  // only on success.
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + comma, value);
  if (ec != std::errc() || end != rest.data() + comma) return false;
  rest.remove_prefix(comma + 1);
  return true;
}

}  // namespace

std::string FixRecord(const GpsFix& fix) {
  std::string text;
  AppendNumber(text, fix.time);
  text += ',';
  AppendNumber(text, fix.easting);
  text += ',';
  AppendNumber(text, fix.northing);
  // TakeNumber needs a comma after every number, the last one included.
  text += ',';
  text += kGpsLineEnd;
  return text;
}

std::optional<GpsFix> ParseFixRecord(std::string_view record) {
  GpsFix fix;
  if (!TakeNumber(record, fix.time) || !TakeNumber(record, fix.easting) ||
      !TakeNumber(record, fix.northing) || !record.empty()) {
    return std::nullopt;
  }
  return fix;
}

std::string ReadingRecord(const TimedReading& reading) {
  std::string text;
  AppendNumber(text, reading.time);
  text += ',';
  AppendNumber(text, reading.conductivity);
  text += ',';
  AppendNumber(text, reading.inphase);
  text += ',';
  if (reading.station) AppendNumber(text, *reading.station);
  text += ',';
  text += reading.text;
  text += kGpsLineEnd;
  return text;
}

std::optional<TimedReading> ParseReadingRecord(std::string_view record) {
  TimedReading reading;
  if (!TakeNumber(record, reading.time) || !TakeNumber(record, reading.conductivity) ||
      !TakeNumber(record, reading.inphase)) {
    return std::nullopt;
  }
  // An empty station leaves its comma in front: "36000,12.5,0.3,,10:00:00" is down to ",10:00:00"
  // here. It has to be told apart first, as TakeNumber refuses an empty field.
  if (!record.empty() && record.front() == ',') {
    record.remove_prefix(1);
  } else {
    float station = 0;
    if (!TakeNumber(record, station)) return std::nullopt;
    reading.station = station;
  }
  reading.text.assign(record);  // the rest, commas and all
  return reading;
}

std::string XyzRecord(double x, double y, const TimedReading& reading,
                      const GpsMergeSettings& settings) {
  const std::string_view position =
      settings.gpsFormat == GpsFormat::kNmea ? "#######.#######" : "#########.###";
  std::string text = FormatPicture(x, position) + FormatPicture(y, position);
  if (settings.components != Components::kInphase) {
    text += FormatPicture(reading.conductivity, "#######.##");
  }
  if (settings.components != Components::kConductivity) {
    text += FormatPicture(reading.inphase, "#######.##");
  }
  text += settings.timeColumn ? "  " + reading.text : std::string(" ");
  text += kGpsLineEnd;
  return text;
}

}  // namespace vel
