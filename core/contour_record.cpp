#include "core/contour_record.h"

#include "core/number_text.h"

namespace vel {
namespace {

constexpr const char* kCoordinatePicture = "##########.###";
constexpr const char* kValuePicture = "#######.###";

}  // namespace

std::string ContourDataRecord(const ContourReading& reading, int components, bool withTime) {
  std::string record = FormatPicture(reading.x, kCoordinatePicture);
  record += FormatPicture(reading.y, kCoordinatePicture);
  if (components != contour_components::kInphase) {
    record += FormatPicture(reading.conductivity, kValuePicture);
  }
  if (components != contour_components::kConductivity) {
    record += FormatPicture(reading.inphase, kValuePicture);
  }
  if (withTime) record += " " + FormatTimeOfDay(reading.timeOfDay);
  record += "\r\n";
  return record;
}

std::string ContourLineRecord(float lineNumber) {
  return "LINE " + NumberOutput(lineNumber) + "\r\n";
}

}  // namespace vel
