/*
 * Picks the encoder for the created file and tells it which columns to hold. MakeGpsMergeEncoder
 * returns the plain XYZ encoder, or an export encoder built from GpsExportLayout, and the merge
 * writes the text it returns. GpsXyzEncoder keeps a reference to the settings, so they must
 * outlive it.
 */
#include "gps/gps_merge_encoder.h"

#include "gps/gps_records.h"
#include "textout/export_encoders.h"

namespace vel {

std::string GpsXyzEncoder::Line(std::string_view name, float) {
  std::string text = "LINE ";
  text += name;
  text += kGpsLineEnd;
  return text;
}

std::string GpsXyzEncoder::Reading(const MapReading& reading) {
  // The numeric time is filled with 0; the recorded time travels as text.
  const TimedReading values{0, reading.conductivity, reading.inphase,
                            std::string(reading.timeText)};
  return XyzRecord(reading.x, reading.y, values, settings_);
}

ExportLayout GpsExportLayout(const GpsMergeSettings& settings) {
  ExportLayout layout;
  layout.coordinates =
      settings.gpsFormat == GpsFormat::kNmea ? CoordinateKind::kNmea : CoordinateKind::kGrid;
  layout.conductivity = settings.components != Components::kInphase;
  layout.inphase = settings.components != Components::kConductivity;
  layout.time = settings.timeColumn;
  layout.crs = settings.exportCrs;
  return layout;
}

std::unique_ptr<ReadingEncoder> MakeGpsMergeEncoder(const GpsMergeSettings& settings) {
  if (settings.exportFormat == ExportFormat::kNone)
    return std::make_unique<GpsXyzEncoder>(settings);
  return MakeExportEncoder(settings.exportFormat, GpsExportLayout(settings));
}

bool GpsOutputTakesLines(const GpsMergeSettings& settings) {
  return settings.outputFormat == 'G' || settings.exportFormat != ExportFormat::kNone;
}

}  // namespace vel
