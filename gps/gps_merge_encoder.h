#pragma once
// The encoders of the merge's created file: its XYZ lines (generic, Surfer,
// Geosoft with "LINE " records), or a GIS export with the readings' line
// names, stations and positions named as the GPS file gives them.

#include <memory>

#include "gps/gps_settings.h"
#include "textout/reading_export.h"

namespace vel {

class GpsXyzEncoder final : public ReadingEncoder {
 public:
  explicit GpsXyzEncoder(const GpsMergeSettings& settings) : settings_(settings) {}
  /// "LINE " + name (only Geosoft's stream has line markers).
  std::string Line(std::string_view name, float number) override;
  std::string Reading(const MapReading& reading) override;

 private:
  const GpsMergeSettings& settings_;
};

/// What an export of the merge holds: the chosen components, the time when
/// the time column is wanted, NMEA's longitude and latitude or a grid's
/// easting and northing.
ExportLayout GpsExportLayout(const GpsMergeSettings& settings);

/// The encoder of the settings' output: an export when one is chosen.
std::unique_ptr<ReadingEncoder> MakeGpsMergeEncoder(const GpsMergeSettings& settings);

/// True when the created file is to hold line markers (Geosoft, exports).
bool GpsOutputTakesLines(const GpsMergeSettings& settings);

}  // namespace vel
