/*
 * Checks that a picture written as PNG reads back with the same size and the same pixels, both
 * through a VirtualScreen and through the writers directly. The screen tests draw, call
 * snapshotPng, decode the file with ReadPngRgb and compare 0xRRGGBB values stored row by row, so
 * pixel (x, y) sits at y * width + x. The last tests hand over bad indices, sizes, paths and
 * contents and expect false. Each test or table round has its own TempDir, so a file left by one
 * cannot satisfy another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory/virtual_screen.h"
#include "platform/support/png_image.h"
#include "tests/support/temp_dir.h"

namespace vel {
namespace {

TEST(PngSnapshot, TextScreenGivesA640x400PictureOfItsCells) {
  testing::TempDir dir;
  VirtualScreen screen;
  screen.setColour(14, 1);
  screen.print("\xDB");
  ASSERT_TRUE(screen.snapshotPng(dir.file("text.png")));
  std::vector<uint32_t> rgb;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPngRgb(dir.file("text.png"), rgb, w, h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 400);
  EXPECT_EQ(rgb[0], VirtualScreen::PaletteRgb(14));
  // With 80 columns and 25 rows in 640 by 400 a cell is 8 by 16 pixels. Index 15 * 640 + 7 is
  // pixel (7, 15), the last one of the first cell, which the full block 0xDB fills; rgb[8] already
  // belongs to the next, unprinted cell.
  EXPECT_EQ(rgb[15 * 640 + 7], VirtualScreen::PaletteRgb(14));
  EXPECT_EQ(rgb[8], 0x000000u);
}

TEST(PngSnapshot, GraphicsScreenShowsTheVisiblePagePixels) {
  testing::TempDir dir;
  VirtualScreen screen;
  ASSERT_TRUE(screen.setMode(screen_mode::kVga));
  screen.pset(639, 479, 12);
  screen.setPages(1, 0);
  screen.pset(0, 0, 9);  // hidden page, not in the picture
  ASSERT_TRUE(screen.snapshotPng(dir.file("vga.png")));
  std::vector<uint32_t> rgb;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPngRgb(dir.file("vga.png"), rgb, w, h));
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 480);
  // Colour 12 was set at (639, 479), the last pixel of the picture, before the pages were
  // switched.
  EXPECT_EQ(rgb.back(), 0xFF5555u);
  EXPECT_EQ(rgb[0], 0x000000u);
}

// A snapshot is the picture the window shows, pixel for pixel, whatever
// the mode: what the PNG holds reads back as RenderRgb's picture.
TEST(PngSnapshot, EveryModeReadsBackAsTheRenderedPicture) {
  struct Case {
    const char* name;
    int mode;
    int rows;
  } const kCases[] = {
      {"text 25", screen_mode::kText, 25}, {"text 43", screen_mode::kText, 43},
      {"text 60", screen_mode::kText, 60}, {"vga", screen_mode::kVga, 25},
      {"ega", screen_mode::kEga, 25},      {"cga", screen_mode::kCga, 25},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    VirtualScreen screen;
    ASSERT_TRUE(screen.setMode(c.mode));
    if (c.mode == screen_mode::kText) {
      ASSERT_TRUE(screen.setTextRows(c.rows));
    }
    for (int colour = 0; colour < 16; ++colour) {
      // Foreground and background add up to 15, so they can never be equal and both show in the
      // half-tone character 0xB1.
      screen.setColour(colour, 15 - colour);
      screen.locate(colour + 1, colour + 1);
      screen.print("Colour \xDB\xB1 ");
      if (c.mode != screen_mode::kText) screen.line(0, colour * 9, 639, colour * 11 + 3, colour);
    }
    std::vector<uint32_t> expected, got;
    int w = 0, h = 0, gotW = 0, gotH = 0;
    screen.RenderRgb(expected, w, h);
    ASSERT_TRUE(screen.snapshotPng(dir.file("s.png")));
    ASSERT_TRUE(ReadPngRgb(dir.file("s.png"), got, gotW, gotH));
    EXPECT_EQ(gotW, w);
    EXPECT_EQ(gotH, h);
    EXPECT_TRUE(got == expected);
  }
}

// The encoder keeps every pixel for every palette size (1, 2, 4 and 8 bits
// a pixel, odd widths that end inside a byte) and past 256 colours.
TEST(PngSnapshot, PicturesOfAnyColourCountRoundTrip) {
  struct Case {
    int colours;
    int width;
  } const kCases[] = {{1, 7}, {2, 9}, {3, 5}, {4, 3}, {16, 11}, {17, 13}, {256, 33}, {300, 31}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.colours);
    testing::TempDir dir;
    const int height = 20;
    std::vector<uint32_t> rgb(static_cast<size_t>(c.width) * height);
    for (size_t i = 0; i < rgb.size(); ++i) {
      // 7919 is prime and shares no factor with the colour counts here, so a run of that many
      // pixels meets each index once. Even the smallest picture has more pixels than colours, so
      // the whole palette is used.
      const uint32_t k = static_cast<uint32_t>((i * 7919) % static_cast<size_t>(c.colours));
      // Green and blue together hold all of k, which keeps the colours distinct: 43 gives 0x372B00
      // and 299 gives 0x372B01.
      rgb[i] = ((k * 37) & 0xFF) << 16 | (k & 0xFF) << 8 | k >> 8;  // distinct 0xRRGGBB
    }
    ASSERT_TRUE(WritePngRgb(dir.file("p.png"), rgb, c.width, height));
    std::vector<uint32_t> got;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadPngRgb(dir.file("p.png"), got, w, h));
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, height);
    EXPECT_TRUE(got == rgb);
  }
}

TEST(PngSnapshot, IndicesPastThePaletteAreRefused) {
  testing::TempDir dir;
  // Indices 2 and 3 lie past a palette of two; the next call has three indices for four pixels.
  // Neither may leave a file behind, and the same name is then written with valid data.
  EXPECT_FALSE(WritePngIndexed(dir.file("i.png"), {0, 1, 2, 3}, {0x000000, 0xFFFFFF}, 2, 2));
  EXPECT_FALSE(WritePngIndexed(dir.file("i.png"), {0, 1, 0}, {0x000000, 0xFFFFFF}, 2, 2));
  EXPECT_FALSE(dir.exists("i.png"));
  EXPECT_TRUE(WritePngIndexed(dir.file("i.png"), {0, 1, 1, 0}, {0x000000, 0xFFFFFF}, 2, 2));
}

TEST(PngSnapshot, UnwritablePathFails) {
  testing::TempDir dir;
  VirtualScreen screen;
  EXPECT_FALSE(screen.snapshotPng(dir.file("no/such/dir/x.png")));
  EXPECT_FALSE(WritePngRgb(dir.file("bad.png"), {1, 2}, 2, 2));  // too few pixels
  EXPECT_FALSE(dir.exists("bad.png"));
  std::vector<uint32_t> rgb;
  int w = 0, h = 0;
  dir.write("fake.png", "not a png");
  EXPECT_FALSE(ReadPngRgb(dir.file("fake.png"), rgb, w, h));
}

}  // namespace
}  // namespace vel
