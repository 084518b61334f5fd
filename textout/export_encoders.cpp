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
    bool first = true;
    for (const std::optional<std::string>& value : ExportValues(reading, layout_)) {
      if (!first) row += ',';
      first = false;
      if (value) row += CsvField(*value);
    }
    return row + kCsvLineEnd;
  }

 private:
  ExportLayout layout_;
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
    const std::vector<std::optional<std::string>> values = ExportValues(reading, layout_);
    std::string x, y, properties;
    for (size_t i = 0; i < fields_.size(); ++i) {
      const std::optional<std::string>& value = values[i];
      switch (fields_[i].role) {
        case FieldRole::kX:
          x = value.value_or("");
          break;
        case FieldRole::kY:
          y = value.value_or("");
          break;
        default:
          if (!properties.empty()) properties += ',';
          properties += keys_[i];
          if (!value) {
            properties += "null";
          } else {
            properties += fields_[i].role == FieldRole::kText ? JsonString(*value) : *value;
          }
      }
    }
    std::string feature;
    feature.reserve(96 + properties.size());
    if (written_++ != 0) feature += ",\n";
    feature += "{\"type\":\"Feature\",\"geometry\":";
    if (x.empty() || y.empty()) {
      feature += "null";
    } else {
      feature += "{\"type\":\"Point\",\"coordinates\":[";
      feature += x;
      feature += ',';
      feature += y;
      feature += "]}";
    }
    feature += ",\"properties\":{";
    feature += properties;
    feature += "}}";
    return feature;
  }

  std::string End() override { return "\n]}\n"; }

 private:
  ExportLayout layout_;
  std::vector<ExportField> fields_;
  std::vector<std::string> keys_;  // "name": of each field
  long written_ = 0;
};

}  // namespace

std::unique_ptr<ReadingEncoder> MakeExportEncoder(ExportFormat format, const ExportLayout& layout) {
  if (format == ExportFormat::kGeoJson) return std::make_unique<GeoJsonEncoder>(layout);
  return std::make_unique<CsvEncoder>(layout);
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string JsonString(std::string_view text) {
  std::string literal = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      literal += '\\';
      literal += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      literal += escaped;
    } else {
      literal += c;
    }
  }
  return literal + '"';
}

}  // namespace vel
