#pragma once
// The 5 x 7 dot font of the printer plot's labels and unit texts, drawn into
// the band being built. A character cell is 6 columns wide: the glyph in
// cell columns 1-5, column 6 blank between characters. A text crossing a
// band boundary is drawn once per band, each call drawing only its rows.

#include <array>
#include <cstdint>
#include <string_view>

#include "hardcopy/dot_matrix_band.h"

namespace vel {

inline constexpr int kGlyphRows = 7;
inline constexpr int kDotCellColumns = 6;

/// Rows 1-7 of a glyph, bit 4 of a row being cell column 1.
using DotGlyph = std::array<uint8_t, kGlyphRows>;

/// The glyph of `c`; nullptr for a character the font lacks, which then
/// draws as a blank cell.
const DotGlyph* GlyphOf(char c);

/// Draws `length` characters of `text` from `startColumn` (the first glyph
/// column is startColumn + 1) into pins firstPin to lastPin of `band`, pin p
/// taking glyph row firstGlyphRow + (p - firstPin). Rows past 7 and
/// characters past the text's end draw nothing.
void drawDotText(DotBand& band, int firstGlyphRow, int firstPin, int lastPin, int length,
                 int startColumn, std::string_view text);

/// The rows of a text whose top dot row is `topRow` that fall into the band
/// starting at row `bandTop`, drawn with drawDotText.
void DrawDotTextInBand(DotBand& band, int bandTop, int topRow, int startColumn,
                       std::string_view text);

}  // namespace vel
