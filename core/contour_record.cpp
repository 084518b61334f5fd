/*
 * Builds the text lines of a contour file by appending fixed-width fields to a string, with
 * ContourDataRecord as a wrapper for a single record.
 */
#include "core/contour_record.h"

#include "core/number_text.h"

namespace vel {
namespace {

// Coordinates take 14 characters and values 11, with no separator added between them: a record
// with both values and no time is 14 + 14 + 11 + 11 = 50 characters before CR LF.
constexpr const char* kCoordinatePicture = "##########.###";
constexpr const char* kValuePicture = "#######.###";

}  // namespace

std::string ContourDataRecord(const ContourReading& reading, int components, bool withTime) {
  std::string record;
  AppendContourDataRecord(record, reading, components, withTime);
  return record;
}

void AppendContourDataRecord(std::string& out, const ContourReading& reading, int components,
                             bool withTime) {
  AppendPicture(out, reading.x, kCoordinatePicture);
  AppendPicture(out, reading.y, kCoordinatePicture);
  // Each test excludes the opposite single choice, so kBoth passes both.
  if (components != contour_components::kInphase) {
    AppendPicture(out, reading.conductivity, kValuePicture);
  }
  if (components != contour_components::kConductivity) {
    AppendPicture(out, reading.inphase, kValuePicture);
  }
  if (withTime) {
    out += ' ';
    out += FormatTimeOfDay(reading.timeOfDay);
  }
  out += "\r\n";
}

std::string ContourLineRecord(float lineNumber) {
  return "LINE " + NumberOutput(lineNumber) + "\r\n";
}

}  // namespace vel
