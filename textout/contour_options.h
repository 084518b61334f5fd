#pragma once
// The options of one call of the contour file writer, and the texts the
// menu shows for them. They take their defaults at every start of the
// writer and stay as set while the user moves between the menu items.

#include <string>

#include "core/contour_record.h"

namespace vel {

struct ContourFileOptions {
  char contourFormat = 'G';  // 'A' generic ASCII XYZ, 'S' Surfer, 'G' Geosoft
  std::string contourFileName;
  char contourOpenMode = 'O';  // 'A' append, 'O' overwrite
  char contourMode = 'V';
  char contourOrientation = '1';
  int contourComponents = contour_components::kBoth;
  int surveyGeometry = 5;
  /// Geometries 1 and 3: the spacing of the lines; 0 when the line names are
  /// the line coordinates.
  float lineInterval = 0;
  /// Geometries 1 and 3: the coordinate given to the last written line. It
  /// runs on from one created file to the next within the call.
  float lineCoordinate = 0;
  char confirmAllLines = 'N';  // 'Y' every matching line, 'N' ask for each
};

/// "Generic ASCII XYZ file", "SURFER format" or "GEOSOFT format".
std::string ContourFormatText(char format);
/// "Vertical" or "Horizontal".
std::string ContourModeText(char mode);
/// "Conductivity", "Inphase" or "Both".
std::string ContourComponentsText(int components);
/// The geometry as the menu describes it ("Lines along X,interval Y: 25").
std::string SurveyGeometryDescription(const ContourFileOptions& options);
/// The geometry's text in the choice list, after its number.
std::string SurveyGeometryMenuText(int geometry);

}  // namespace vel
