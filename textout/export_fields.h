#pragma once
// The fields of a GIS export, shared by its CSV and GeoJSON encoders: the
// names (with their units) in the order they are written, and each
// reading's values as texts, none where a value is missing. Numbers are
// written with a fixed count of decimals and a point, whatever the locale.

#include <optional>
#include <string>
#include <vector>

#include "textout/reading_export.h"

namespace vel {

enum class FieldRole {
  kText,    // a text (CSV quotes it when needed, GeoJSON writes a string)
  kNumber,  // a number
  kX,       // the point's first coordinate
  kY,       // the point's second coordinate
};

struct ExportField {
  std::string name;
  FieldRole role = FieldRole::kNumber;
};

/// The fields of `layout` in order.
std::vector<ExportField> ExportFields(const ExportLayout& layout);

/// The values of `reading` for the fields of `layout`, in the same order;
/// texts are UTF-8.
std::vector<std::optional<std::string>> ExportValues(const MapReading& reading,
                                                     const ExportLayout& layout);

/// Decimal degrees of a position in DDDMM.MMMM notation (sign kept).
double DegreesOfDegreesMinutes(double value);

}  // namespace vel
