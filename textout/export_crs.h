#pragma once
// The coordinate system a user names for an export (--crs): "EPSG:32633"
// and the like, or the URN form "urn:ogc:def:crs:EPSG::32633". Pure.

#include <optional>
#include <string>
#include <string_view>

namespace vel {

/// A coordinate system by its authority and code ("EPSG", "32633").
struct CrsName {
  std::string authority;  // upper-cased
  std::string code;
};

/// The name in `text`; none when it is of neither form (the authority is
/// letters and digits, the code letters, digits, ".", "_" and "-").
std::optional<CrsName> ParseCrsName(std::string_view text);

/// "AUTHORITY:CODE", the short form GIS tools take.
std::string CrsText(const CrsName& name);
/// "urn:ogc:def:crs:AUTHORITY::CODE", the form of GeoJSON's "crs" member.
std::string CrsUrn(const CrsName& name);
/// True for WGS 84 longitude/latitude (EPSG:4326, OGC:CRS84), the default
/// of GeoJSON that needs no "crs" member.
bool IsGeoJsonDefault(const CrsName& name);

}  // namespace vel
