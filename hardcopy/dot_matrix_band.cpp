/*
 * Keeps every column in two forms that must change together: its graphics byte and one flag per
 * pin.
 */
#include "hardcopy/dot_matrix_band.h"

#include <algorithm>

namespace vel {

void DotBand::Dimension(int columns) {
  // A negative width gives an empty raster, in which InRange refuses every column.
  const size_t size = static_cast<size_t>(std::max(columns, 0));
  bandBytes.assign(size, 0);
  bandDots.assign(size, {});
}

void DotBand::SetDot(int pin, int column) {
  if (pin < 1 || pin > kBandPins || !InRange(column)) return;
  const auto at = static_cast<size_t>(column);
  uint8_t& flag = bandDots[at][static_cast<size_t>(pin)];
  // The flag lets a weight be added just once: a second 128 for pin 1 would make 256, and ByteAt,
  // which keeps eight bits, would then lose that dot.
  if (flag != 0) return;
  flag = 1;
  bandBytes[at] = static_cast<uint16_t>(bandBytes[at] + pinWeight[static_cast<size_t>(pin)]);
}

void DotBand::FillColumn(int column) {
  for (int pin = 1; pin <= kBandPins; ++pin) SetDot(pin, column);
}

void DotBand::CopyColumn(int from, int to) {
  if (!InRange(from) || !InRange(to)) return;
  bandBytes[static_cast<size_t>(to)] = bandBytes[static_cast<size_t>(from)];
  bandDots[static_cast<size_t>(to)] = bandDots[static_cast<size_t>(from)];
}

void DotBand::Clear() {
  std::fill(bandBytes.begin(), bandBytes.end(), 0);
  std::fill(bandDots.begin(), bandDots.end(), std::array<uint8_t, kBandPins + 2>{});
}

bool DotBand::DotAt(int pin, int column) const {
  if (pin < 1 || pin > kBandPins || !InRange(column)) return false;
  return bandDots[static_cast<size_t>(column)][static_cast<size_t>(pin)] != 0;
}

}  // namespace vel
