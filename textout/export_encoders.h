#pragma once
// The encoders of the GIS exports. CSV: RFC 4180 (a header row of the field
// names with their units, CR LF line ends, fields quoted where they need
// it), a missing value an empty field. GeoJSON: a FeatureCollection of
// Point features with the other fields as properties, a missing value null,
// and the "crs" member when the user named a system other than WGS 84.

#include <memory>
#include <string>
#include <string_view>

#include "textout/reading_export.h"

namespace vel {

/// The encoder of `format` (kCsv or kGeoJson) for `layout`.
std::unique_ptr<ReadingEncoder> MakeExportEncoder(ExportFormat format, const ExportLayout& layout);

/// A CSV field, quoted when it holds a comma, a double quote or a line end.
std::string CsvField(std::string_view text);
void AppendCsvField(std::string& out, std::string_view text);
/// A JSON string literal of UTF-8 text.
std::string JsonString(std::string_view text);
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace vel
