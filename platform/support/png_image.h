#pragma once
// PNG files of 0xRRGGBB pictures (the screen snapshots).

#include <cstdint>
#include <string>
#include <vector>

namespace vel {

/// Writes width x height pixels of 0xRRGGBB as an 8-bit RGB PNG; false on
/// any failure (the partial file is removed).
bool WritePngRgb(const std::string& path, const std::vector<uint32_t>& rgb, int width, int height);
/// Writes width x height palette indices with their 0xRRGGBB palette (at
/// most 256 colours) as a palette PNG; false on any failure (indices past
/// the palette among them; the partial file is removed).
bool WritePngIndexed(const std::string& path, const std::vector<uint8_t>& indices,
                     const std::vector<uint32_t>& palette, int width, int height);
/// Reads a PNG into 0xRRGGBB pixels; false when it cannot be read.
bool ReadPngRgb(const std::string& path, std::vector<uint32_t>& rgb, int& width, int& height);

}  // namespace vel
