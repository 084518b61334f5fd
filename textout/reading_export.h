#pragma once
// One stream of positioned readings, several encoders: the contour writer
// and the GPS merge decide which readings are written and where they lie,
// and hand each line and reading to an encoder that turns it into the bytes
// of its file (the classic XYZ records, or CSV and GeoJSON for GIS tools).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vel {

/// One written reading at its map position.
struct MapReading {
  std::string_view line;           // the line's name as in the data file (CP437); "" before any
  std::optional<float> station;    // none when the record has no station
  double x = 0;                    // X, Easting or Longitude as the source gives it
  double y = 0;                    // Y, Northing or Latitude
  float conductivity = 0;          // mS/m; above kMissingAbove: missing
  float inphase = 0;               // ppt; above kMissingAbove: missing
  std::optional<float> timeOfDay;  // seconds since midnight, when known as a number
  std::string_view timeText;       // the time as recorded (hh:mm:ss.ss), when known as a text
};

/// Turns the stream into the bytes of one file. Begin comes before the
/// first reading, End after the last; a file without a reading gets neither.
class ReadingEncoder {
 public:
  virtual ~ReadingEncoder() = default;
  virtual std::string Begin() { return {}; }
  /// A new line of the survey (`number` is the contour file's line number).
  virtual std::string Line(std::string_view name, float number) = 0;
  virtual std::string Reading(const MapReading& reading) = 0;
  /// The reading's bytes appended to `out`: an encoder may make them in
  /// place (a file of 32000 readings is gathered into one text).
  virtual void AppendReading(std::string& out, const MapReading& reading) {
    out += Reading(reading);
  }
  virtual std::string End() { return {}; }
  /// About the most bytes a reading takes (0: no estimate), so that a
  /// writer gathering a whole file reserves its room once.
  virtual size_t ReadingBytes() const { return 0; }
};

/// The GIS formats beside the classic XYZ ones.
enum class ExportFormat { kNone, kCsv, kGeoJson };

/// How the coordinates of a stream are named and written.
enum class CoordinateKind {
  kSurvey,  // x, y: the survey's own station and line coordinates
  kGrid,    // easting, northing of a GPS file's grid
  kNmea,    // longitude, latitude in the receiver's DDDMM.MMMM notation
};

/// What each record of an export carries, and the coordinate system when
/// the user named it ("" when unknown).
struct ExportLayout {
  CoordinateKind coordinates = CoordinateKind::kSurvey;
  bool conductivity = true;
  bool inphase = true;
  bool time = false;
  std::string crs;
};

}  // namespace vel
