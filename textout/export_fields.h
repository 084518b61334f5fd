#pragma once
// The fields of a GIS export, shared by its CSV and GeoJSON encoders: the
// names (with their units) in the order they are written, and each
// reading's values as texts, none where a value is missing. Numbers are
// written with a fixed count of decimals and a point, whatever the locale.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "textout/fixed_decimal.h"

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

/// The values of one reading for the fields of a layout, made in place: an
/// encoder keeps one and refills it for each reading, so a record costs no
/// allocation (the UTF-8 line name is converted once per line).
class ExportRow {
 public:
  static constexpr size_t kMaxFields = 9;

  /// Fills the row with the values of `reading`.
  void Fill(const MapReading& reading, const ExportLayout& layout);

  size_t size() const { return count_; }
  /// The value of field `i`; none where it is missing.
  bool has(size_t i) const { return present_[i]; }
  std::string_view text(size_t i) const { return texts_[i]; }

 private:
  void AddMissing();
  void AddText(std::string_view text);
  void AddNumber(double value, int decimals);
  void AddReading(float value);
  void AddCoordinates(const MapReading& reading, CoordinateKind kind);
  std::string_view LineUtf8(std::string_view cp437);
  std::string_view TimeText(const MapReading& reading);

  std::array<std::string_view, kMaxFields> texts_{};
  std::array<bool, kMaxFields> present_{};
  size_t count_ = 0;
  std::array<char, kMaxFields * kFixedDecimalBuffer> numbers_{};
  size_t used_ = 0;  // of numbers_
  std::string lineCp437_, lineUtf8_;
  bool lineKnown_ = false;
  std::string time_;
};

/// Decimal degrees of a position in DDDMM.MMMM notation (sign kept).
double DegreesOfDegreesMinutes(double value);

}  // namespace vel
