#include "textout/contour_xyz_encoder.h"

#include "core/contour_record.h"

namespace vel {

std::string ContourXyzEncoder::Line(std::string_view, float number) {
  return format_ == 'G' ? ContourLineRecord(number) : std::string();
}

std::string ContourXyzEncoder::Reading(const MapReading& reading) {
  // The stream's coordinates came from the writer's 32-bit positions.
  const ContourReading values{static_cast<float>(reading.x), static_cast<float>(reading.y),
                              reading.conductivity, reading.inphase, reading.timeOfDay.value_or(0)};
  return ContourDataRecord(values, components_, reading.timeOfDay.has_value());
}

}  // namespace vel
