#pragma once
// The contour file's own records as an encoder of the reading stream:
// generic ASCII XYZ, Surfer and Geosoft (which alone writes line records).

#include "textout/reading_export.h"

namespace vel {

class ContourXyzEncoder final : public ReadingEncoder {
 public:
  /// `format` 'A', 'S' or 'G'; `components` of contour_components.
  ContourXyzEncoder(char format, int components) : format_(format), components_(components) {}

  std::string Line(std::string_view name, float number) override;
  /// The record with the time of day when the reading has one.
  std::string Reading(const MapReading& reading) override;
  void AppendReading(std::string& out, const MapReading& reading) override;

 private:
  char format_;
  int components_;
};

}  // namespace vel
