/*
 * Maps the position file formats to their menu labels and the keys of the format question to
 * formats.
 */
#include "gps/gps_settings.h"

#include "platform/keyboard.h"

namespace vel {

const char* GpsFormatLabel(GpsFormat format) {
  switch (format) {
    case GpsFormat::kTrimble4000:
      return "Trimble 4000 format";
    case GpsFormat::kAshtech:
      return "Ashtech Reliance";
    case GpsFormat::kSokkia:
      return "Sokkia GIR1000";
    case GpsFormat::kPathfinderDos:
      return "Trimble ProXL/XR (DOS)";
    case GpsFormat::kPathfinderWindows:
      return "Trimble ProXL/XR (WINDOWS)";
    case GpsFormat::kNmea:
      return "NMEA Data Message (GGA Command)";
  }
  return "";
}

bool GpsFormatOfKey(char key, GpsFormat& format) {
  switch (key) {
    case 'T':
    case 'A':
    case 'S':
    case 'D':
    case 'W':
    case 'N':
      // The cast works because each enumerator's value is its key letter; a new format needs its
      // letter in this list too. Lowercase letters are refused and leave format untouched.
      format = static_cast<GpsFormat>(key);
      return true;
    case keys::kEnter:
      format = GpsFormat::kPathfinderDos;
      return true;
    default:
      return false;
  }
}

}  // namespace vel
