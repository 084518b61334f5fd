// The preview page's dots. The fuzz build gives this file no coverage
// feedback: its branches follow the dots of a pin or a glyph, not what the
// stream decoder made of the bytes.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "hardcopy/print_preview.h"
#include "platform/support/font.h"

namespace vel {

namespace {

constexpr int kBandRows = 64;

}  // namespace

PreviewPage::PreviewPage(int columns, int rows)
    : columns_(std::max(columns, 1)),
      rows_(std::clamp(rows, 1, kPreviewMaxRows)),
      bands_(static_cast<size_t>((rows_ + kBandRows - 1) / kBandRows)) {}

bool PreviewPage::DotAt(int row, int column) const {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return false;
  const std::vector<uint64_t>& band = bands_[static_cast<size_t>((row - 1) / kBandRows)];
  if (band.empty()) return false;
  return (band[static_cast<size_t>(column - 1)] >> ((row - 1) % kBandRows)) & 1;
}

// A dot known to be on the page.
void PreviewPage::SetBit(int row, int column) {
  std::vector<uint64_t>& band = bands_[static_cast<size_t>((row - 1) / kBandRows)];
  if (band.empty()) band.assign(static_cast<size_t>(columns_), 0);
  band[static_cast<size_t>(column - 1)] |= uint64_t{1} << ((row - 1) % kBandRows);
}

void PreviewPage::SetDot(int row, int column) {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return;
  SetBit(row, column);
  lastUsed_ = std::max(lastUsed_, row);
}

void PreviewPage::SetPins(int topRow, int column, int pins, int width) {
  const int first = std::max(column, 1), last = std::min(column + width - 1, columns_);
  if (first > last) return;
  for (int pin = 0; pin < 8; ++pin) {
    const int row = topRow + pin;
    if (!((pins >> (7 - pin)) & 1) || row < 1 || row > rows_) continue;
    for (int c = first; c <= last; ++c) SetBit(row, c);
    lastUsed_ = std::max(lastUsed_, row);
  }
}

void PreviewPage::SetGlyph(int topRow, double left, unsigned char c, double pitch) {
  const auto& glyph = Font8x8().glyphs[c];
  for (int row = 0; row < 8; ++row) {
    // Only the set bits of the row: most of a glyph is blank.
    for (auto bits = static_cast<uint8_t>(glyph[static_cast<size_t>(row)]); bits != 0;) {
      const int px = std::countl_zero(bits);
      bits = static_cast<uint8_t>(bits & ~(0x80u >> px));
      SetDot(topRow + row, static_cast<int>(left + px * pitch / 8) + 1);
    }
  }
}

}  // namespace vel
