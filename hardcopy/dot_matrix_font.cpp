/*
 * Turns text into dots of a band. The glyph pictures are packed into row bytes at compile time,
 * and GlyphOf searches them one after the other. DrawDotTextInBand works out which glyph rows meet
 * which pins of the band, and drawDotText looks up each character and sets its dots through
 * SetDot.
 */
#include "hardcopy/dot_matrix_font.h"

#include <algorithm>
#include <string_view>

namespace vel {
namespace {

// A glyph row from its picture: '#' a dot, '.' none, cell column 1 first.
constexpr uint8_t Row(std::string_view marks) {
  uint8_t bits = 0;
  // Each mark shifts the earlier ones up one bit, so the first of five ends in bit 4: ".###."
  // gives 01110, or 14, and "#...#" gives 17.
  for (char mark : marks) bits = static_cast<uint8_t>((bits << 1) | (mark == '#' ? 1 : 0));
  return bits;
}

struct GlyphEntry {
  char c;
  DotGlyph rows;
};

constexpr GlyphEntry G(char c, std::string_view r1, std::string_view r2, std::string_view r3,
                       std::string_view r4, std::string_view r5, std::string_view r6,
                       std::string_view r7) {
  return {c, {Row(r1), Row(r2), Row(r3), Row(r4), Row(r5), Row(r6), Row(r7)}};
}

// clang-format off
constexpr std::array<GlyphEntry, 30> kFont{{
    G('0', ".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."),
    G('1', "..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."),
    G('2', ".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"),
    G('3', "#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."),
    G('4', "...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."),
    G('5', "#####", "#....", "####.", "....#", "....#", "#...#", ".###."),
    G('6', "...#.", "..#..", ".#...", "####.", "#...#", "#...#", ".###."),
    G('7', "#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."),
    G('8', ".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."),
    G('9', ".###.", "#...#", "#...#", ".####", "...#.", "..#..", ".#..."),
    G('.', ".....", ".....", ".....", ".....", ".....", ".##..", ".##.."),
    G('-', ".....", ".....", ".....", "#####", ".....", ".....", "....."),
    G('+', ".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."),
    G('/', ".....", "....#", "...#.", "..#..", ".#...", "#....", "....."),
    G('C', ".###.", "#....", "#....", "#....", "#....", "#....", ".###."),
    G('I', ".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."),
    G('S', ".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."),
    G('a', ".....", ".....", ".##..", "...#.", ".###.", "#..#.", ".##.#"),
    G('d', "....#", "....#", "..###", ".#..#", ".#..#", ".#..#", "..###"),
    G('e', ".....", ".....", ".###.", "#...#", "#####", "#....", ".###."),
    G('f', "...##", "..#..", "..#..", ".####", "..#..", "..#..", "..#.."),
    G('i', "..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."),
    G('k', ".#...", ".#...", ".#..#", ".#.#.", ".##..", ".#.#.", ".#..#"),
    G('l', ".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."),
    G('m', ".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"),
    G('p', ".....", "###..", "#..#.", "#..#.", "###..", "#....", "#...."),
    G('r', ".....", ".....", ".#.#.", ".##..", ".#...", ".#...", ".#..."),
    G('s', ".....", ".....", ".###.", "#....", ".###.", "....#", ".###."),
    G('t', ".#...", ".#...", "####.", ".#...", ".#...", ".#...", "..##."),
    G('y', "....#", "....#", ".#..#", ".#..#", "..###", "....#", ".####"),
}};
// clang-format on

}  // namespace

const DotGlyph* GlyphOf(char c) {
  for (const GlyphEntry& entry : kFont)
    if (entry.c == c) return &entry.rows;
  return nullptr;
}

void drawDotText(DotBand& band, int firstGlyphRow, int firstPin, int lastPin, int length,
                 int startColumn, std::string_view text) {
  // A length beyond the text is cut to it, and a negative one draws nothing.
  const int count = std::min(length, static_cast<int>(text.size()));
  for (int i = 0; i < count; ++i) {
    const DotGlyph* glyph = GlyphOf(text[static_cast<size_t>(i)]);
    if (glyph == nullptr) continue;
    // The cell position comes from i and not from the glyphs drawn so far, so a character without
    // a glyph still takes its six columns.
    const int base = startColumn + kDotCellColumns * i;
    for (int pin = std::max(firstPin, 1); pin <= std::min(lastPin, kBandPins); ++pin) {
      // Counted from the caller's firstPin, not the clamped start of the loop: with firstPin -1
      // and firstGlyphRow 1, pin 1 takes row 3 and the rows above the band are cut off instead of
      // pushed down.
      const int glyphRow = firstGlyphRow + (pin - firstPin);
      if (glyphRow < 1 || glyphRow > kGlyphRows) continue;
      const uint8_t bits = (*glyph)[static_cast<size_t>(glyphRow - 1)];
      // Cell column k is bit 5 - k: column 1 reads bit 4, column 5 bit 0.
      for (int k = 1; k <= 5; ++k)
        if ((bits >> (5 - k)) & 1) band.SetDot(pin, base + k);
    }
  }
}

void DrawDotTextInBand(DotBand& band, int bandTop, int topRow, int startColumn,
                       std::string_view text) {
  const int length = static_cast<int>(text.size());
  // The text covers topRow to topRow + 6 and the band bandTop to bandTop + 7. For a band at row 8,
  // tops 2 to 15 overlap; 1 and 16 just miss.
  if (topRow + kGlyphRows - 1 < bandTop || topRow > bandTop + kBandPins - 1) return;
  if (topRow < bandTop) {
    // The text began in an earlier band: top 12 in the band at 16 starts with glyph row 5 and
    // fills pins 1 to 3.
    drawDotText(band, bandTop - topRow + 1, 1, topRow - bandTop + kGlyphRows, length, startColumn,
                text);
  } else {
    // The text begins in this band: top 12 in the band at 8 puts glyph rows 1 to 4 on pins 5 to 8,
    // and the remaining three are left to the next band.
    drawDotText(band, 1, topRow - bandTop + 1, std::min(kBandPins, topRow - bandTop + kGlyphRows),
                length, startColumn, text);
  }
}

}  // namespace vel
