#pragma once
// The raw image of a graphics block as it is saved to a file: 16-bit
// little-endian width in pixels and height, then for each row and each
// colour plane ceil(width / 8) bytes with the leftmost pixel in the MSB.
// Modes 9 and 12 have 4 planes (plane p holds bit p of the colour), mode 2 one.

#include <string>
#include <string_view>

#include "platform/screen.h"

namespace vel {

/// The file image of `block` with `planes` (1 or 4) colour planes.
std::string EncodeBlock(const PixelBlock& block, int planes);
/// Reads a file image back into `block`; false (block untouched) when the
/// data is truncated, too long, or the planes are not 1 or 4.
bool DecodeBlock(std::string_view data, int planes, PixelBlock& block);

}  // namespace vel
