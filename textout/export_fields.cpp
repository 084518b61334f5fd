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
  ExportRow row;
  row.Fill(reading, layout);
  std::vector<std::optional<std::string>> values;
  values.reserve(row.size());
  for (size_t i = 0; i < row.size(); ++i) {
    if (row.has(i)) {
      values.emplace_back(std::string(row.text(i)));
    } else {
      values.emplace_back(std::nullopt);
    }
  }
  return values;
}

void ExportRow::Fill(const MapReading& reading, const ExportLayout& layout) {
  count_ = 0;
  used_ = 0;
  if (reading.line.empty()) {
    AddMissing();
  } else {
    AddText(LineUtf8(reading.line));
  }
  if (reading.station) {
    AddNumber(*reading.station, kValueDecimals);
  } else {
    AddMissing();
  }
  AddCoordinates(reading, layout.coordinates);
  if (layout.conductivity) AddReading(reading.conductivity);
  if (layout.inphase) AddReading(reading.inphase);
  if (layout.time) {
    if (reading.timeText.empty() && !reading.timeOfDay) {
      AddMissing();
    } else {
      AddText(TimeText(reading));
    }
  }
}

void ExportRow::AddMissing() {
  texts_[count_] = {};
  present_[count_++] = false;
}

void ExportRow::AddText(std::string_view text) {
  texts_[count_] = text;
  present_[count_++] = true;
}

// A fixed count of decimals and a point, whatever the locale; no "-0.000"
// for a zero, and nothing for an infinity or NaN.
void ExportRow::AddNumber(double value, int decimals) {
  if (!std::isfinite(value)) return AddMissing();
  if (value == 0) value = 0;
  char* const start = numbers_.data() + used_;
  char* const end = WriteFixedDecimal(start, value, decimals);
  used_ += static_cast<size_t>(end - start);
  AddText(std::string_view(start, static_cast<size_t>(end - start)));
}

void ExportRow::AddReading(float value) {
  if (value > kMissingAbove) return AddMissing();
  AddNumber(value, kValueDecimals);
}

void ExportRow::AddCoordinates(const MapReading& reading, CoordinateKind kind) {
  switch (kind) {
    case CoordinateKind::kSurvey:
      AddNumber(reading.x, kSurveyDecimals);
      AddNumber(reading.y, kSurveyDecimals);
      break;
    case CoordinateKind::kGrid:
      AddNumber(reading.x, kGridDecimals);
      AddNumber(reading.y, kGridDecimals);
      break;
    case CoordinateKind::kNmea:
      AddNumber(DegreesOfDegreesMinutes(reading.x), kDegreeDecimals);
      AddNumber(DegreesOfDegreesMinutes(reading.y), kDegreeDecimals);
      AddNumber(reading.x, kNmeaDecimals);
      AddNumber(reading.y, kNmeaDecimals);
      break;
  }
}

std::string_view ExportRow::LineUtf8(std::string_view cp437) {
  if (!lineKnown_ || cp437 != lineCp437_) {
    lineCp437_.assign(cp437);
    lineUtf8_ = Cp437ToUtf8(cp437);
    lineKnown_ = true;
  }
  return lineUtf8_;
}

std::string_view ExportRow::TimeText(const MapReading& reading) {
  if (!reading.timeText.empty()) return reading.timeText;
  time_ = FormatTimeOfDay(*reading.timeOfDay);
  time_.erase(0, time_.find_first_not_of(' '));
  return time_;
}

}  // namespace vel
