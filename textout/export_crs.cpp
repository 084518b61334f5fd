#include "textout/export_crs.h"

#include <algorithm>
#include <cctype>

namespace vel {
namespace {

constexpr std::string_view kUrnPrefix = "urn:ogc:def:crs:";

bool IsAuthority(std::string_view text) {
  return !text.empty() && text.size() <= 32 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c); });
}

bool IsCode(std::string_view text) {
  return !text.empty() && text.size() <= 64 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '.' || c == '_' || c == '-';
         });
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && Upper(text.substr(0, prefix.size())) == Upper(prefix);
}

}  // namespace

std::optional<CrsName> ParseCrsName(std::string_view text) {
  std::string_view authority, code;
  if (StartsWithNoCase(text, kUrnPrefix)) {
    // AUTHORITY:VERSION:CODE, the version often empty.
    const std::string_view rest = text.substr(kUrnPrefix.size());
    const size_t first = rest.find(':');
    if (first == std::string_view::npos) return std::nullopt;
    const size_t second = rest.find(':', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    authority = rest.substr(0, first);
    code = rest.substr(second + 1);
  } else {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    authority = text.substr(0, colon);
    code = text.substr(colon + 1);
  }
  if (!IsAuthority(authority) || !IsCode(code)) return std::nullopt;
  return CrsName{Upper(authority), std::string(code)};
}

std::string CrsText(const CrsName& name) {
  return name.authority + ":" + name.code;
}

std::string CrsUrn(const CrsName& name) {
  return std::string(kUrnPrefix) + name.authority + "::" + name.code;
}

bool IsGeoJsonDefault(const CrsName& name) {
  return (name.authority == "EPSG" && name.code == "4326") ||
         (name.authority == "OGC" && Upper(name.code) == "CRS84");
}

}  // namespace vel
