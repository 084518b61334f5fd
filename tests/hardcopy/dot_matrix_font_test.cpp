// The band raster and the 5 x 7 dot font: glyph shapes, the 6-column pitch,
// texts split across bands, dots set twice, characters the font lacks and
// columns off the raster.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hardcopy/dot_matrix_band.h"
#include "hardcopy/dot_matrix_font.h"

namespace vel {
namespace {

// The dots of a band as picture rows ('#' a dot) over columns first..last.
std::vector<std::string> Picture(const DotBand& band, int first, int last, int pins = 8) {
  // Rows run from pin 1 at the top to pin 8, so a seven-row glyph drawn at the top of a band
  // leaves the last picture row blank.
  std::vector<std::string> rows;
  for (int pin = 1; pin <= pins; ++pin) {
    std::string row;
    for (int c = first; c <= last; ++c) row += band.DotAt(pin, c) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(DotBand, TopPinIsTheHighBitAndADotSetTwiceCountsOnce) {
  DotBand band(kBandColumns);
  band.SetDot(1, 10);
  band.SetDot(8, 10);
  band.SetDot(8, 10);
  // Pin 1 weighs 128 and pin 8 weighs 1. If the second SetDot(8, 10) were added in again, the byte
  // would be 130 instead of 129.
  EXPECT_EQ(band.ByteAt(10), 128 + 1);
  band.FillColumn(10);
  EXPECT_EQ(band.ByteAt(10), 255);
  band.CopyColumn(10, 20);
  // Column 20 already holds all eight dots. A copy of the byte without its per-dot flags would
  // take pin 3 for a new dot and add its weight to 255.
  band.SetDot(3, 20);
  EXPECT_EQ(band.ByteAt(20), 255) << "a copied column keeps its flags";
  band.Clear();
  EXPECT_EQ(band.ByteAt(10), 0);
  EXPECT_FALSE(band.DotAt(1, 10));
}

TEST(DotBand, DotsOffTheRasterAreDropped) {
  DotBand band(kBandColumns);
  // Valid columns are 0 to kBandColumns - 1 and valid pins are 1 to 8. The values tried lie just
  // past each end, with one further off.
  for (int column : {-1, kBandColumns, 1 << 30}) band.SetDot(1, column);
  for (int pin : {0, 9, -3}) band.SetDot(pin, 5);
  EXPECT_EQ(band.ByteAt(5), 0);
  band.SetDot(1, kBandColumns - 1);
  EXPECT_EQ(band.ByteAt(kBandColumns - 1), 128);
  EXPECT_EQ(DotBand().columns(), kStartBandColumns);
}

TEST(DotFont, MinusTwelveAndAHalfIsFiveGlyphsAtASixColumnPitch) {
  DotBand band(kBandColumns);
  drawDotText(band, 1, 1, 7, 5, 100, "-12.5");
  // The glyphs of "-", "1", "2", "." and "5", each followed by its blank column.
  const std::vector<std::string> expected = {
      "....."
      "."
      "..#.."
      "."
      ".###."
      "."
      "....."
      "."
      "#####"
      ".",
      "....."
      "."
      ".##.."
      "."
      "#...#"
      "."
      "....."
      "."
      "#...."
      ".",
      "....."
      "."
      "..#.."
      "."
      "....#"
      "."
      "....."
      "."
      "####."
      ".",
      "#####"
      "."
      "..#.."
      "."
      "...#."
      "."
      "....."
      "."
      "....#"
      ".",
      "....."
      "."
      "..#.."
      "."
      "..#.."
      "."
      "....."
      "."
      "....#"
      ".",
      "....."
      "."
      "..#.."
      "."
      ".#..."
      "."
      ".##.."
      "."
      "#...#"
      ".",
      "....."
      "."
      ".###."
      "."
      "#####"
      "."
      ".##.."
      "."
      ".###."
      ".",
      "..............................",
  };
  // Five cells of six columns make the 30 columns 101 to 130. Cell k, counted from 0, starts at
  // 101 + 6k, so the "5" takes columns 125 to 129 and its blank is 130.
  EXPECT_EQ(Picture(band, 101, 130), expected);
  EXPECT_FALSE(band.DotAt(4, 100)) << "the first glyph column is startColumn + 1";
}

TEST(DotFont, EveryUnitTextDrawsWithGlyphsOfItsOwn) {
  for (const char* unit :
       {"mS/m", "ppt", "metres", "km", "ft", "feet", "yd", "yards", "mi", "miles", "C", "I", "+"}) {
    SCOPED_TRACE(unit);
    for (const char* c = unit; *c != '\0'; ++c) EXPECT_NE(GlyphOf(*c), nullptr) << *c;
  }
  EXPECT_EQ(GlyphOf('E'), nullptr);
  EXPECT_EQ(GlyphOf(' '), nullptr);
}

TEST(DotFont, CharactersWithoutAGlyphAreBlankCellsThatKeepTheSpacing) {
  DotBand withE(kBandColumns), alone(kBandColumns);
  drawDotText(withE, 1, 1, 7, 5, 0, "1E+07");
  drawDotText(alone, 1, 1, 7, 1, 0, "1");
  // The "1" takes columns 1 to 6 and the cell of the "E" columns 7 to 12, so the "+" has to begin
  // at 13, which is start column 12.
  drawDotText(alone, 1, 1, 7, 3, 12, "+07");
  EXPECT_EQ(Picture(withE, 0, 30), Picture(alone, 0, 30));
  EXPECT_EQ(Picture(withE, 7, 12), std::vector<std::string>(8, "......"));
}

TEST(DotFont, ALabelAcrossTwoBandsGivesWholeGlyphs) {
  const std::string text = "3.5";
  DotBand whole(kBandColumns);
  DrawDotTextInBand(whole, 1, 1, 0, text);
  // The label's top is row 5: rows 5-8 in the band from row 1, 9-11 in the next.
  DotBand upper(kBandColumns), lower(kBandColumns);
  DrawDotTextInBand(upper, 1, 5, 0, text);
  DrawDotTextInBand(lower, 9, 5, 0, text);
  std::vector<std::string> joined = Picture(upper, 0, 20);
  // Without its four blank rows the upper band holds glyph rows 1 to 4, and the first three rows
  // of the lower band add glyph rows 5 to 7.
  joined.erase(joined.begin(), joined.begin() + 4);
  const std::vector<std::string> rest = Picture(lower, 0, 20);
  joined.insert(joined.end(), rest.begin(), rest.begin() + 3);
  std::vector<std::string> expected = Picture(whole, 0, 20);
  // The joined picture has seven rows, so the blank eighth row of the whole band must go before
  // the two can be equal.
  expected.pop_back();
  EXPECT_EQ(joined, expected);
  for (int pin : {4, 5, 6, 7, 8}) EXPECT_EQ(Picture(lower, 0, 20)[pin - 1], std::string(21, '.'));
}

TEST(DotFont, TextsOutsideTheBandOrOffTheRasterDrawNothingThere) {
  DotBand band(kBandColumns);
  DrawDotTextInBand(band, 17, 1, 0, "8");   // ends on row 7
  DrawDotTextInBand(band, 17, 25, 0, "8");  // starts below the band
  EXPECT_EQ(Picture(band, 0, 10), std::vector<std::string>(8, std::string(11, '.')));
  // Start column -4 puts the five glyph columns at -3 to 1, so the fourth of them lands on column
  // 0.
  DrawDotTextInBand(band, 1, 1, -4, "88");  // the first glyph off the left edge
  EXPECT_TRUE(band.DotAt(1, 0)) << "the part of a glyph on the raster is drawn";
  // The first glyph begins at kBandColumns - 2, so two of its columns fit and the second "8" lies
  // wholly off the right edge.
  DrawDotTextInBand(band, 1, 1, kBandColumns - 3, "88");
  EXPECT_TRUE(band.DotAt(1, kBandColumns - 1));
}

TEST(DotFont, DotsOnDotsAlreadySetAreNotCountedTwice) {
  DotBand band(kBandColumns);
  for (int c = 0; c < 12; ++c) band.SetDot(4, c);  // a line under the minus sign
  drawDotText(band, 1, 1, 7, 1, 0, "-");
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(band.ByteAt(c), pinWeight[4]) << c;
}

}  // namespace
}  // namespace vel
