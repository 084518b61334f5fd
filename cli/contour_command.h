#pragma once
// "contour": the contour file writer with its menu's options given on the
// command line, and each line's geometry answers given beforehand.

#include <map>
#include <string>

#include "cli/batch_session.h"
#include "textout/contour_options.h"
#include "textout/contour_placement.h"
#include "textout/reading_export.h"

namespace vel::cli {

struct ContourRequest {
  std::string input;
  ContourFileOptions options;  // contourFileName is set by the command
  float firstLineCoordinate = 0;
  /// Geometries 2 and 4: line name -> its coordinate; 5: the two points
  /// (and Geosoft's line number). A line without answers is omitted.
  std::map<std::string, LineAnswers> lineAnswers;
  std::string output;
  bool force = false;
  /// A GIS export in place of the XYZ file of options.contourFormat, and
  /// its coordinate system ("" unknown; checked).
  ExportFormat exportFormat = ExportFormat::kNone;
  std::string crs;
};

/// Reads "NAME=X" (geometries 2 and 4) or "NAME=X0,Y0,X1,Y1[,NUMBER]"
/// (geometry 5) into `answers`; false on a text of another form.
bool ParseLineAnswer(const std::string& text, int geometry, std::string& name,
                     LineAnswers& answers);

MaybeFailure RunContour(BatchSession& session, ContourRequest request);

}  // namespace vel::cli
