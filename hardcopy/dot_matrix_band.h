#pragma once
// One band of the dot-matrix plot: eight dot rows (the printer's pins) across
// the paper, built column by column and then sent as bit-image bytes. The
// top pin is the most significant bit of a column's byte. Every dot goes
// through SetDot, which counts a dot set twice once and drops dots outside
// the raster, so nothing a caller computes can write past it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vel {

/// Columns of the raster: 16 inches of 120 dots and a margin for labels.
inline constexpr int kBandColumns = 1982;
/// Columns the raster has before the printer plot menu dimensions it.
inline constexpr int kStartBandColumns = 962;
inline constexpr int kBandPins = 8;

/// Weights of pin rows 1 (top) to 8; index 0 unused.
inline constexpr std::array<uint16_t, kBandPins + 1> pinWeight{0, 128, 64, 32, 16, 8, 4, 2, 1};

class DotBand {
 public:
  explicit DotBand(int columns = kStartBandColumns) { Dimension(columns); }

  /// Makes the raster `columns` wide (0 to columns - 1), all dots clear.
  void Dimension(int columns);
  /// Sets the dot of pin row `pin` (1-8) at `column`; a dot already set, or
  /// one outside the raster, changes nothing.
  void SetDot(int pin, int column);
  /// All eight dots of `column`.
  void FillColumn(int column);
  /// Makes column `to` hold exactly the dots of column `from`.
  void CopyColumn(int from, int to);
  /// All dots clear again.
  void Clear();

  int columns() const { return static_cast<int>(bandBytes.size()); }
  uint8_t ByteAt(int column) const {
    return InRange(column) ? static_cast<uint8_t>(bandBytes[static_cast<std::size_t>(column)]) : 0;
  }
  bool DotAt(int pin, int column) const;

  /// The graphics byte of every column.
  std::vector<uint16_t> bandBytes;
  /// Flags per column and pin row (0-9, 1-8 used): 1 when the dot is set.
  std::vector<std::array<uint8_t, kBandPins + 2>> bandDots;

 private:
  bool InRange(int column) const { return column >= 0 && column < columns(); }
};

}  // namespace vel
