#pragma once
// The GIS exports of the contour and gps-merge subcommands: the --format
// words beside the classic letters, the --crs check, and the sidecar files
// of a CSV export that let GDAL-based readers (QGIS and the like) open it as
// points without being told its columns: OUT.csvt (the field types, the
// coordinates as CoordX and CoordY) and, with --crs, OUT.prj (the system's
// name, e.g. "EPSG:32633").

#include <memory>
#include <string>

#include "cli/command_failure.h"
#include "cli/output_file.h"
#include "textout/reading_export.h"

namespace vel::cli {

/// The export of a --format word ("csv", "geojson"); kNone for a letter.
ExportFormat ExportFormatOf(const std::string& word);

/// Checks --crs (empty: not given) for `format` and the output name, and
/// gives it in its short form ("EPSG:32633") in `crs`; a usage failure for a
/// name of no known form, for an XYZ format, and for a CSV on standard
/// output (which has no place for it).
MaybeFailure CheckCrs(std::string& crs, ExportFormat format, const std::string& output);

class CsvSidecars {
 public:
  /// The sidecars of the CSV file `output` ("-": none).
  CsvSidecars(const std::string& output, bool force, const std::string& scratchFolder);

  /// Refuses existing sidecars without --force, as the output itself.
  MaybeFailure Prepare(const ExportLayout& layout);
  /// Writes them and moves them into place (after the CSV file).
  MaybeFailure Commit();

 private:
  struct Sidecar {
    std::unique_ptr<OutputFile> file;
    std::string text;
  };
  MaybeFailure Add(Sidecar& sidecar, const std::string& extension, std::string text);

  std::string output_;
  bool force_;
  std::string scratchFolder_;
  Sidecar types_, crs_;
};

/// OUT with its extension replaced by `extension` (".csvt").
std::string SidecarName(const std::string& output, const std::string& extension);

}  // namespace vel::cli
