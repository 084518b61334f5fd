#pragma once
// Where the Easting (Longitude), the Northing (Latitude) and the time of a
// fix lie in one record of each position file format, and reading one of
// them. Pure: no file, no screen.

#include <string_view>

#include "gps/gps_fields.h"
#include "gps/gps_settings.h"

namespace vel {

/// One value's place in a record: a field number for the formats cut at a
/// separator, an inclusive column range (from 1) for the Pathfinder DOS
/// export.
struct GpsFieldRef {
  int field = 0;
  int firstColumn = 0;
  int lastColumn = 0;
};

/// The places of a fix's three values in the records of one file.
struct GpsFieldLayout {
  GpsFieldRef easting;
  GpsFieldRef northing;
  GpsFieldRef time;
  char separator = ' ';
};

/// The layout of a format before its header is read (D and W learn theirs
/// from the file).
GpsFieldLayout DefaultGpsLayout(GpsFormat format);

enum class GpsValueKind { kCoordinate, kTime };

/// One value of a record; ok false when it cannot be taken out (a missing
/// field, a time without its two ":" or, for Ashtech and Sokkia, without the
/// comma that ends it). Times are seconds of the day; coordinates are as the
/// file writes them (NMEA negated for the S and W hemispheres).
GpsNumber readGpsValue(std::string_view record, GpsValueKind which, GpsFormat format,
                       const GpsFieldRef& ref, char separator);

}  // namespace vel
