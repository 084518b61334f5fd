#include "textout/contour_xyz_encoder.h"

#include "core/contour_record.h"

namespace vel {

std::string ContourXyzEncoder::Line(std::string_view, float number) {
  return format_ == 'G' ? ContourLineRecord(number) : std::string();
}

namespace {

// The stream's coordinates came from the writer's 32-bit positions.
ContourReading ValuesOf(const MapReading& reading) {
  return {static_cast<float>(reading.x), static_cast<float>(reading.y), reading.conductivity,
          reading.inphase, reading.timeOfDay.value_or(0)};
}

}  // namespace

std::string ContourXyzEncoder::Reading(const MapReading& reading) {
  return ContourDataRecord(ValuesOf(reading), components_, reading.timeOfDay.has_value());
}

void ContourXyzEncoder::AppendReading(std::string& out, const MapReading& reading) {
  AppendContourDataRecord(out, ValuesOf(reading), components_, reading.timeOfDay.has_value());
}

}  // namespace vel
