#include "textout/export_fields.h"

#include <charconv>
#include <cmath>

#include "core/number_text.h"
#include "core/profile_store.h"
#include "platform/support/cp437.h"

namespace vel {
namespace {

constexpr int kSurveyDecimals = 3;  // as the contour file's coordinates
constexpr int kGridDecimals = 3;    // as the merge's XYZ file
constexpr int kDegreeDecimals = 8;  // about a millimetre
constexpr int kNmeaDecimals = 7;    // as the merge's XYZ file
constexpr int kValueDecimals = 3;   // as the data file's readings

std::optional<std::string> Number(double value, int decimals) {
  if (!std::isfinite(value)) return std::nullopt;
  if (value == 0) value = 0;  // no "-0.000"
  char buffer[400];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return std::nullopt;
  return std::string(buffer, end);
}

std::optional<std::string> Reading(float value) {
  if (value > kMissingAbove) return std::nullopt;
  return Number(value, kValueDecimals);
}

std::optional<std::string> TimeText(const MapReading& reading) {
  if (!reading.timeText.empty()) return std::string(reading.timeText);
  if (!reading.timeOfDay) return std::nullopt;
  std::string text = FormatTimeOfDay(*reading.timeOfDay);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

void AddCoordinates(std::vector<std::optional<std::string>>& values, const MapReading& reading,
                    CoordinateKind kind) {
  switch (kind) {
    case CoordinateKind::kSurvey:
      values.push_back(Number(reading.x, kSurveyDecimals));
      values.push_back(Number(reading.y, kSurveyDecimals));
      break;
    case CoordinateKind::kGrid:
      values.push_back(Number(reading.x, kGridDecimals));
      values.push_back(Number(reading.y, kGridDecimals));
      break;
    case CoordinateKind::kNmea:
      values.push_back(Number(DegreesOfDegreesMinutes(reading.x), kDegreeDecimals));
      values.push_back(Number(DegreesOfDegreesMinutes(reading.y), kDegreeDecimals));
      values.push_back(Number(reading.x, kNmeaDecimals));
      values.push_back(Number(reading.y, kNmeaDecimals));
      break;
  }
}

}  // namespace

double DegreesOfDegreesMinutes(double value) {
  const double magnitude = std::fabs(value);
  const double degrees = std::floor(magnitude / 100);
  const double result = degrees + (magnitude - degrees * 100) / 60;
  return value < 0 ? -result : result;
}

std::vector<ExportField> ExportFields(const ExportLayout& layout) {
  std::vector<ExportField> fields = {{"line", FieldRole::kText}, {"station", FieldRole::kNumber}};
  switch (layout.coordinates) {
    case CoordinateKind::kSurvey:
      fields.push_back({"x", FieldRole::kX});
      fields.push_back({"y", FieldRole::kY});
      break;
    case CoordinateKind::kGrid:
      fields.push_back({"easting", FieldRole::kX});
      fields.push_back({"northing", FieldRole::kY});
      break;
    case CoordinateKind::kNmea:
      fields.push_back({"longitude", FieldRole::kX});
      fields.push_back({"latitude", FieldRole::kY});
      fields.push_back({"longitude_dddmm", FieldRole::kNumber});
      fields.push_back({"latitude_ddmm", FieldRole::kNumber});
      break;
  }
  if (layout.conductivity) fields.push_back({"conductivity_mS_m", FieldRole::kNumber});
  if (layout.inphase) fields.push_back({"inphase_ppt", FieldRole::kNumber});
  if (layout.time) fields.push_back({"time", FieldRole::kText});
  return fields;
}

std::vector<std::optional<std::string>> ExportValues(const MapReading& reading,
                                                     const ExportLayout& layout) {
  std::vector<std::optional<std::string>> values;
  values.reserve(9);
  if (reading.line.empty()) {
    values.push_back(std::nullopt);
  } else {
    values.push_back(Cp437ToUtf8(reading.line));
  }
  values.push_back(reading.station ? Number(*reading.station, kValueDecimals) : std::nullopt);
  AddCoordinates(values, reading, layout.coordinates);
  if (layout.conductivity) values.push_back(Reading(reading.conductivity));
  if (layout.inphase) values.push_back(Reading(reading.inphase));
  if (layout.time) values.push_back(TimeText(reading));
  return values;
}

}  // namespace vel
