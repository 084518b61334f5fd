#pragma once
// The settings of one visit of the GPS merge menu, and the formats of the
// position files the merge reads.

#include <string>

#include "core/survey_letters.h"
#include "textout/reading_export.h"

namespace vel {

/// The position file formats by the letters the format question takes.
enum class GpsFormat : char {
  kTrimble4000 = 'T',
  kAshtech = 'A',
  kSokkia = 'S',
  kPathfinderDos = 'D',
  kPathfinderWindows = 'W',
  kNmea = 'N',
};

/// The format's label in the menu.
const char* GpsFormatLabel(GpsFormat format);
/// The format a key of the format question chooses (Enter: D); none for
/// any other key.
bool GpsFormatOfKey(char key, GpsFormat& format);

struct GpsMergeSettings {
  std::string outputName;
  char outputAction = 'A';  // 'A' append, 'O' overwrite (the name question sets it)
  std::string dataFileName;
  std::string gpsFileName;
  char outputFormat = 'G';  // 'A' generic, 'S' Surfer, 'G' Geosoft
  GpsFormat gpsFormat = GpsFormat::kPathfinderDos;
  bool timeColumn = true;
  float timeShift = 0;  // seconds added to every reading's time
  DipoleMode dipoleMode = DipoleMode::kVertical;
  Orientations orientation = Orientations::kFirst;
  Components components = Components::kBoth;
  bool noteShown = false;  // the one-time note on the W or N format
  /// Batch use: a GIS export in place of the XYZ file of outputFormat, and
  /// the coordinate system the user named for it ("" unknown).
  ExportFormat exportFormat = ExportFormat::kNone;
  std::string exportCrs;
};

}  // namespace vel
