#include "textout/export_encoders.h"

#include <cstdio>
#include <vector>

#include "textout/export_crs.h"
#include "textout/export_fields.h"

namespace vel {
namespace {

constexpr const char* kCsvLineEnd = "\r\n";

class CsvEncoder final : public ReadingEncoder {
 public:
  explicit CsvEncoder(const ExportLayout& layout) : layout_(layout) {}

  std::string Begin() override {
    std::string header;
    for (const ExportField& field : ExportFields(layout_)) {
      if (!header.empty()) header += ',';
      header += CsvField(field.name);
    }
    return header + kCsvLineEnd;
  }

  std::string Line(std::string_view, float) override { return {}; }

  std::string Reading(const MapReading& reading) override {
    std::string row;
    AppendReading(row, reading);
    return row;
  }

  void AppendReading(std::string& out, const MapReading& reading) override {
    row_.Fill(reading, layout_);
    for (size_t i = 0; i < row_.size(); ++i) {
      if (i != 0) out += ',';
      if (row_.has(i)) AppendCsvField(out, row_.text(i));
    }
    out += kCsvLineEnd;
  }

 private:
  ExportLayout layout_;
  ExportRow row_;
};

class GeoJsonEncoder final : public ReadingEncoder {
 public:
  explicit GeoJsonEncoder(const ExportLayout& layout)
      : layout_(layout), fields_(ExportFields(layout)) {
    for (const ExportField& field : fields_) keys_.push_back(JsonString(field.name) + ':');
  }

  std::string Begin() override {
    std::string text = "{\"type\":\"FeatureCollection\",\n";
    if (std::optional<CrsName> crs = ParseCrsName(layout_.crs); crs && !IsGeoJsonDefault(*crs)) {
      text += "\"crs\":{\"type\":\"name\",\"properties\":{\"name\":" + JsonString(CrsUrn(*crs)) +
              "}},\n";
    }
    return text + "\"features\":[\n";
  }

  std::string Line(std::string_view, float) override { return {}; }

  std::string Reading(const MapReading& reading) override {
    std::string feature;
    AppendReading(feature, reading);
    return feature;
  }

  void AppendReading(std::string& out, const MapReading& reading) override {
    row_.Fill(reading, layout_);
    if (written_++ != 0) out += ",\n";
    out += "{\"type\":\"Feature\",\"geometry\":";
    AppendGeometry(out);
    out += ",\"properties\":{";
    bool first = true;
    for (size_t i = 0; i < fields_.size(); ++i) {
      const FieldRole role = fields_[i].role;
      if (role == FieldRole::kX || role == FieldRole::kY) continue;
      if (!first) out += ',';
      first = false;
      out += keys_[i];
      if (!row_.has(i)) {
        out += "null";
      } else if (role == FieldRole::kText) {
        AppendJsonString(out, row_.text(i));
      } else {
        out += row_.text(i);
      }
    }
    out += "}}";
  }

  std::string End() override { return "\n]}\n"; }

  // The frame, the keys, and a number or text of each field.
  size_t ReadingBytes() const override {
    size_t bytes = 96;
    for (const std::string& key : keys_) bytes += key.size() + 16;
    return bytes;
  }

 private:
  ExportLayout layout_;
  std::vector<ExportField> fields_;
  std::vector<std::string> keys_;  // "name": of each field
  ExportRow row_;
  long written_ = 0;

  // The point of the filled row, null without both coordinates.
  void AppendGeometry(std::string& out) const {
    std::optional<std::string_view> x, y;
    for (size_t i = 0; i < fields_.size(); ++i) {
      if (!row_.has(i)) continue;
      if (fields_[i].role == FieldRole::kX) x = row_.text(i);
      if (fields_[i].role == FieldRole::kY) y = row_.text(i);
    }
    if (!x || !y) {
      out += "null";
      return;
    }
    out += "{\"type\":\"Point\",\"coordinates\":[";
    out += *x;
    out += ',';
    out += *y;
    out += "]}";
  }
};

}  // namespace

std::unique_ptr<ReadingEncoder> MakeExportEncoder(ExportFormat format, const ExportLayout& layout) {
  if (format == ExportFormat::kGeoJson) return std::make_unique<GeoJsonEncoder>(layout);
  return std::make_unique<CsvEncoder>(layout);
}

namespace {

bool NeedsCsvQuotes(std::string_view text) {
  for (const char c : text) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view text) {
  if (!NeedsCsvQuotes(text)) {
    out += text;
    return;
  }
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

std::string CsvField(std::string_view text) {
  std::string field;
  AppendCsvField(field, text);
  return field;
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

std::string JsonString(std::string_view text) {
  std::string literal;
  AppendJsonString(literal, text);
  return literal;
}

}  // namespace vel
