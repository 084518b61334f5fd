#pragma once
// The two kinds of line of a contour file, the XYZ records that other
// outputs of readings with coordinates write too. Both are pure texts with
// their CR LF ending; contouring packages read them by column, so every
// blank counts.

#include <string>

namespace vel {

/// Which values a contour record carries.
namespace contour_components {
inline constexpr int kConductivity = 0;
inline constexpr int kInphase = 1;
inline constexpr int kBoth = 2;
}  // namespace contour_components

/// The values of one written reading.
struct ContourReading {
  float x = 0;
  float y = 0;
  float conductivity = 0;
  float inphase = 0;
  float timeOfDay = 0;  // seconds since midnight
};

/// X and Y in "##########.###", then the conductivity and/or the inphase in
/// "#######.###" (components 0, 1 or 2), then, with time stamps, a blank and
/// the time of day; a number too wide for its picture is written with "%".
std::string ContourDataRecord(const ContourReading& reading, int components, bool withTime);
/// The same record appended to `out`, for writers that gather a whole file.
void AppendContourDataRecord(std::string& out, const ContourReading& reading, int components,
                             bool withTime);

/// The Geosoft line record: "LINE " and the number in the plain number form.
std::string ContourLineRecord(float lineNumber);

}  // namespace vel
