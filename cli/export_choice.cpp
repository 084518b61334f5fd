/*
 * Serves the csv and geojson exports: picks the format from its word, brings the coordinate system
 * name into one form, and writes the small files that go beside a CSV. CsvSidecars works in two
 * steps that share types_ and crs_. Prepare fixes the names and texts and makes the temporary
 * files, so refusals come early; Commit then fills and renames only what Prepare set up.
 */
#include "cli/export_choice.h"

#include <filesystem>
#include <fstream>

#include "textout/export_crs.h"
#include "textout/export_fields.h"

namespace vel::cli {
namespace {

// GDAL's names of the field types of a .csvt file.
std::string CsvtTypes(const ExportLayout& layout) {
  std::string types;
  for (const ExportField& field : ExportFields(layout)) {
    if (!types.empty()) types += ',';
    // The name is tested before the role, so a field called time becomes "Time" whatever its role.
    // Fields time, X, Y and a number give "Time","CoordX","CoordY","Real".
    if (field.name == "time") {
      types += "\"Time\"";
    } else if (field.role == FieldRole::kText) {
      types += "\"String\"";
    } else if (field.role == FieldRole::kX) {
      types += "\"CoordX\"";
    } else if (field.role == FieldRole::kY) {
      types += "\"CoordY\"";
    } else {
      types += "\"Real\"";
    }
  }
  return types + "\r\n";
}

// Closing before the test makes a failed flush count as well. The path is a temporary one, so the
// message uses name instead.
MaybeFailure WriteWhole(const std::string& path, const std::string& text, const std::string& name) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) return BadInput(name + ": cannot be written");
  return std::nullopt;
}

}  // namespace

ExportFormat ExportFormatOf(const std::string& word) {
  if (word == "csv") return ExportFormat::kCsv;
  if (word == "geojson") return ExportFormat::kGeoJson;
  return ExportFormat::kNone;
}

// The caller's crs changes only on success: urn:ogc:def:crs:EPSG::32633 becomes EPSG:32633, while
// a refused name stays as typed.
MaybeFailure CheckCrs(std::string& crs, ExportFormat format, const std::string& output) {
  if (crs.empty()) return std::nullopt;
  if (format == ExportFormat::kNone)
    return CommandFailure{kExitUsage, "--crs: only the csv and geojson formats take it"};
  const std::optional<CrsName> name = ParseCrsName(crs);
  if (!name)
    return CommandFailure{kExitUsage, "--crs: " + crs +
                                          ": not of the form AUTHORITY:CODE (EPSG:32633) or "
                                          "urn:ogc:def:crs:AUTHORITY::CODE"};
  if (format == ExportFormat::kCsv && output == "-")
    return CommandFailure{kExitUsage,
                          "--crs: a CSV file on standard output has no place for it (its .prj "
                          "file needs the output's name)"};
  crs = CrsText(*name);
  return std::nullopt;
}

std::string SidecarName(const std::string& output, const std::string& extension) {
  return std::filesystem::path(output).replace_extension(extension).string();
}

CsvSidecars::CsvSidecars(const std::string& output, bool force, const std::string& scratchFolder)
    : output_(output), force_(force), scratchFolder_(scratchFolder) {}

MaybeFailure CsvSidecars::Prepare(const ExportLayout& layout) {
  if (output_ == "-") return std::nullopt;
  if (MaybeFailure failure = Add(types_, ".csvt", CsvtTypes(layout))) return failure;
  if (layout.crs.empty()) return std::nullopt;
  return Add(crs_, ".prj", layout.crs);
}

MaybeFailure CsvSidecars::Add(Sidecar& sidecar, const std::string& extension, std::string text) {
  const std::string name = SidecarName(output_, extension);
  // An output of data.csvt maps to itself for .csvt, and the field types would then take the place
  // of the data.
  if (name == output_)
    return CommandFailure{
        kExitUsage, output_ + ": a CSV file is not to be named like its " + extension + " file"};
  auto file = std::make_unique<OutputFile>(name, force_, scratchFolder_);
  if (MaybeFailure failure = file->Prepare()) return failure;
  // Stored only once prepared, so a null file tells Commit that there is nothing to write.
  sidecar = Sidecar{std::move(file), std::move(text)};
  return std::nullopt;
}

MaybeFailure CsvSidecars::Commit() {
  for (Sidecar* sidecar : {&types_, &crs_}) {
    // Null for both when the output is "-", and for the .prj when no system was given.
    if (!sidecar->file) continue;
    OutputFile& file = *sidecar->file;
    if (MaybeFailure failure = WriteWhole(file.writePath(), sidecar->text, file.name()))
      return failure;
    if (MaybeFailure failure = file.Commit()) return failure;
  }
  return std::nullopt;
}

}  // namespace vel::cli
