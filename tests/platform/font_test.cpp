#include "platform/support/font.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace vel {
namespace {

const std::string kSystemDir = "/usr/share/consolefonts";

int LitPixels(const BitmapFont& font, int code) {
  int n = 0;
  for (int r = 0; r < font.height; ++r) n += __builtin_popcount(font.glyphs[code][r]);
  return n;
}

// A small PSF2 font: glyph 0 blank, glyph 1 a full block mapped to U+0041 'A',
// glyph 2 a single pixel mapped to U+2554 and (as a sequence) to U+00C4.
std::string TinyPsf2(int height) {
  std::string d;
  auto le32 = [&d](uint32_t v) {
    for (int i = 0; i < 4; ++i) d += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  le32(0x864AB572);
  le32(0);
  le32(32);
  le32(1);  // has a Unicode table
  le32(3);
  le32(static_cast<uint32_t>(height));
  le32(static_cast<uint32_t>(height));
  le32(8);
  d += std::string(height, '\0');
  d += std::string(height, '\xFF');
  d += '\x80';
  d += std::string(height - 1, '\0');
  d += "\xFF";
  d += "A\xFF";
  d += "\xE2\x95\x94\xFE\x41\xCC\x88\xFF";  // U+2554, then the sequence A + combining diaeresis
  return d;
}

TEST(Font, LoadsTheSystemConsoleFontsInCp437Order) {
  const std::string path16 = kSystemDir + "/Uni2-VGA16.psf.gz";
  const std::string path8 = kSystemDir + "/Uni2-VGA8.psf.gz";
  if (!std::filesystem::exists(path16) || !std::filesystem::exists(path8)) {
    GTEST_SKIP() << "console fonts not installed";
  }
  Result<BitmapFont> f16 = LoadPsfFont(path16);
  Result<BitmapFont> f8 = LoadPsfFont(path8);
  ASSERT_TRUE(f16.ok());
  ASSERT_TRUE(f8.ok());
  EXPECT_EQ(f16->height, 16);
  EXPECT_EQ(f8->height, 8);
  for (const BitmapFont* font : {&f16.value(), &f8.value()}) {
    EXPECT_EQ(LitPixels(*font, ' '), 0);
    EXPECT_GT(LitPixels(*font, 'A'), 10);
    EXPECT_EQ(LitPixels(*font, 219), 8 * font->height);  // full block
    EXPECT_NE(font->glyphs['A'], font->glyphs['B']);
    EXPECT_GT(LitPixels(*font, 218), 0);  // box corner found through the Unicode table
  }
  // These fonts draw the double lines as single ones: such codes count as
  // lacking, for the code to draw.
  std::array<bool, 256> missing{};
  ASSERT_TRUE(LoadPsfFont(path16, &missing).ok());
  EXPECT_TRUE(missing[201]);
  EXPECT_FALSE(missing[218]);
}

TEST(Font, SystemFontBorrowsGlyphsOfTheOtherSize) {
  if (!std::filesystem::exists(kSystemDir + "/Uni2-VGA16.psf.gz") ||
      !std::filesystem::exists(kSystemDir + "/Uni2-VGA8.psf.gz")) {
    GTEST_SKIP() << "console fonts not installed";
  }
  std::array<bool, 256> missing16{};
  ASSERT_TRUE(LoadPsfFont(kSystemDir + "/Uni2-VGA16.psf.gz", &missing16).ok());
  const BitmapFont f16 = LoadConsoleFont(kSystemDir, 16);
  const BitmapFont f8 = LoadConsoleFont(kSystemDir, 8);
  const BitmapFont placeholder = CodeDrawnFont(16);
  for (int code = 1; code < 32; ++code) {
    EXPECT_NE(f16.glyphs[code], placeholder.glyphs['A']) << code;  // no hollow boxes left
    if (!missing16[code] || code == 16 || code == 17) continue;    // 16, 17: in neither file
    for (int r = 0; r < 16; ++r) EXPECT_EQ(f16.glyphs[code][r], f8.glyphs[code][r / 2]) << code;
  }
}

TEST(Font, ReadsPsf2PlainAndGzippedThroughItsUnicodeTable) {
  testing::TempDir dir;
  dir.write("tiny.psfu", TinyPsf2(8));
  const std::string gzPath = dir.file("tiny.psfu.gz");
  gzFile gz = gzopen(gzPath.c_str(), "wb");
  const std::string data = TinyPsf2(8);
  gzwrite(gz, data.data(), static_cast<unsigned>(data.size()));
  gzclose(gz);
  for (const std::string& path : {dir.file("tiny.psfu"), gzPath}) {
    std::array<bool, 256> missing{};
    Result<BitmapFont> font = LoadPsfFont(path, &missing);
    ASSERT_TRUE(font.ok()) << path;
    EXPECT_EQ(font->height, 8);
    EXPECT_EQ(LitPixels(*font, 'A'), 64);
    EXPECT_EQ(font->glyphs[201][0], 0x80);
    EXPECT_FALSE(missing['A']);
    EXPECT_TRUE(missing['B']);
    EXPECT_TRUE(missing[142]);  // only a sequence mentions U+00C4; not a glyph of its own
  }
}

TEST(Font, RejectsMissingAndMalformedFiles) {
  testing::TempDir dir;
  EXPECT_EQ(LoadPsfFont(dir.file("none.psf")).code(), err::kFileNotFound);
  dir.write("junk.psf", "not a font at all, really");
  EXPECT_EQ(LoadPsfFont(dir.file("junk.psf")).code(), err::kDiskMedia);
  std::string cut = TinyPsf2(16);
  cut.resize(40);  // glyphs cut off
  dir.write("cut.psf", cut);
  EXPECT_FALSE(LoadPsfFont(dir.file("cut.psf")).ok());
  dir.write("psf1.psf", std::string("\x36\x04\x00\x10", 4) + std::string(100, 'x'));
  EXPECT_FALSE(LoadPsfFont(dir.file("psf1.psf")).ok());  // needs 256 x 16 bytes
}

TEST(Font, ReadsPsf1WithoutUnicodeTableAsCp437) {
  testing::TempDir dir;
  std::string d("\x36\x04\x00\x08", 4);
  std::string glyphs(256 * 8, '\0');
  glyphs[65 * 8 + 3] = '\x18';
  dir.write("plain.psf", d + glyphs);
  Result<BitmapFont> font = LoadPsfFont(dir.file("plain.psf"));
  ASSERT_TRUE(font.ok());
  EXPECT_EQ(font->glyphs['A'][3], 0x18);
  EXPECT_EQ(LitPixels(*font, 'A'), 2);
}

TEST(Font, MissingFontFilesFallBackToCodeDrawnGlyphs) {
  testing::TempDir dir;  // empty: no fonts at all
  for (int height : {8, 16}) {
    const BitmapFont font = LoadConsoleFont(dir.str(), height);
    EXPECT_EQ(font.height, height);
    EXPECT_EQ(LitPixels(font, ' '), 0);
    EXPECT_EQ(LitPixels(font, 219), 8 * height);
    EXPECT_EQ(LitPixels(font, 220), 8 * height / 2);
    EXPECT_EQ(font.glyphs[221][0], 0xF0);
    EXPECT_EQ(font.glyphs[222][0], 0x0F);
    EXPECT_GT(LitPixels(font, 'A'), 0);  // hollow placeholder, visible
    EXPECT_EQ(font.glyphs['A'], font.glyphs['Z']);
    for (int code = 176; code <= 218; ++code) EXPECT_GT(LitPixels(font, code), 0) << code;
    // Single horizontal line spans the cell; the double one is two rows.
    EXPECT_EQ(LitPixels(font, 196), 8);
    EXPECT_EQ(LitPixels(font, 205), 16);
    EXPECT_EQ(LitPixels(font, 179), height);
  }
}

TEST(Font, GlyphsTheFontLacksAreDrawnByTheCode) {
  testing::TempDir dir;
  dir.write("Uni2-VGA8.psf.gz", TinyPsf2(8));  // plain data under the .gz name reads too
  const BitmapFont font = LoadConsoleFont(dir.str(), 8);
  EXPECT_EQ(LitPixels(font, 'A'), 64);                             // from the file
  EXPECT_EQ(font.glyphs[201][0], 0x80);                            // from the file
  EXPECT_EQ(LitPixels(font, 196), 8);                              // drawn by the code
  EXPECT_GT(LitPixels(font, 'B'), 0);                              // placeholder
  EXPECT_EQ(LitPixels(LoadConsoleFont(dir.str(), 16), 219), 128);  // no 16-pixel file: fallback
}

// A PSF2 font whose one glyph, a single vertical line, stands for both
// U+2502 (single) and U+2551 (double), as some console fonts do.
std::string SharedVerticalPsf2() {
  std::string d;
  auto le32 = [&d](uint32_t v) {
    for (int i = 0; i < 4; ++i) d += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  for (uint32_t v : {0x864AB572u, 0u, 32u, 1u, 2u, 8u, 8u, 8u}) le32(v);
  d += std::string(8, '\0');
  d += std::string(8, '\x18');
  d += "\xFF";
  d += "\xE2\x94\x82\xE2\x95\x91\xFF";
  return d;
}

TEST(Font, DoubleLinesAFontDrawsAsSingleOnesAreDrawnByTheCode) {
  testing::TempDir dir;
  dir.write("Uni2-VGA8.psf.gz", SharedVerticalPsf2());
  const BitmapFont font = LoadConsoleFont(dir.str(), 8);
  EXPECT_EQ(font.glyphs[179][0], 0x18);  // the single line, from the file
  EXPECT_EQ(font.glyphs[186][0], 0x28);  // the double line, drawn
  EXPECT_EQ(LitPixels(font, 186), 16);

  // The system fonts do this for every double-line code.
  if (!std::filesystem::exists(kSystemDir + "/Uni2-VGA16.psf.gz")) return;
  const BitmapFont system = LoadConsoleFont(kSystemDir, 16);
  for (auto [doubleCode, singleCode] : {std::pair{186, 179}, {205, 196}, {201, 218}, {188, 217}}) {
    SCOPED_TRACE(doubleCode);
    EXPECT_NE(system.glyphs[doubleCode], system.glyphs[singleCode]);
    EXPECT_GT(LitPixels(system, doubleCode), 0);
  }
}

}  // namespace
}  // namespace vel
