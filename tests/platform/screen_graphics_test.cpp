/*
 * Draws shapes, text and blocks on a VirtualScreen through its public calls and reads the result
 * back as pixels or character cells. Most cases share a fixture that puts a new screen into the
 * 640 by 480 mode, where every pixel starts at 0, so counting one colour over the whole page also
 * shows that nothing landed elsewhere. Printed text goes to two places, the pixels and a shadow of
 * cells, and scrolling, clearing and page copies must keep both in step. The two-colour mode, the
 * 350-line mode and text mode build their own screens at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory/virtual_screen.h"
#include "platform/support/font.h"

namespace vel {
namespace {

// gtest builds a new fixture for each test, so pages, colours, cursor and world window do not
// carry over from one to the next.
class VgaScreen : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on to draw in
  // the wrong mode.
  void SetUp() override { ASSERT_TRUE(screen.setMode(screen_mode::kVga)); }

  // Pixels of colour `c` in the rectangle, inclusive.
  int CountColour(int x1, int y1, int x2, int y2, int c) const {
    // Both corners are included, and reversed corners count nothing. point() reads through the
    // world window, so these are pixel coordinates only while no window is set.
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) n += screen.point(x, y) == c;
    }
    return n;
  }
  int CountAll(int c) const { return CountColour(0, 0, 639, 479, c); }

  VirtualScreen screen;
};

TEST_F(VgaScreen, PsetAndPointClipAndMaskColours) {
  screen.pset(10, 20, 14);
  EXPECT_EQ(screen.point(10, 20), 14);
  screen.pset(11, 20, 16 + 3);  // masked to 0-15
  EXPECT_EQ(screen.point(11, 20), 3);
  screen.pset(9.6, 20.4, 5);  // rounds to the nearest pixel
  EXPECT_EQ(screen.point(10, 20), 5);
  EXPECT_EQ(screen.point(-1, 0), -1);
  EXPECT_EQ(screen.point(640, 0), -1);
  EXPECT_EQ(screen.point(0, 480), -1);
  // In a page stored row by row, (700, 3) without clipping would land at column 60 of row 4. That
  // is why the count below covers the whole page and not just row 3.
  screen.pset(-5, 3, 1);
  screen.pset(700, 3, 1);
  screen.pset(1e300, -1e300, 1);
  EXPECT_EQ(CountAll(1), 0);
}

TEST_F(VgaScreen, SolidLineDrawsBothEndsAndEveryPixelBetween) {
  screen.line(10, 10, 20, 15, 4);
  EXPECT_EQ(screen.point(10, 10), 4);
  EXPECT_EQ(screen.point(20, 15), 4);
  EXPECT_EQ(CountAll(4), 11);      // one pixel per column of the major axis
  screen.line(30, 40, 30, 30, 2);  // drawn upwards
  EXPECT_EQ(CountColour(30, 30, 30, 40, 2), 11);
}

TEST_F(VgaScreen, LineStyleRunsBitByBitFromBit15) {
  const struct {
    uint16_t style;
    std::string pattern;  // first 20 pixels, '#' set
  } cases[] = {{0xF0F0, "####....####....####"},
               {0x8000, "#...............#..."},
               {0xAAAA, "#.#.#.#.#.#.#.#.#.#."},
               {0x0001, "...............#...."}};
  // The pattern is 16 bits long and 20 pixels are drawn, so the last four show it starting over:
  // 0x8000 lights pixels 0 and 16.
  for (const auto& c : cases) {
    // Clear style bits leave the pixel alone, so without this the previous pattern would still
    // show in the gaps.
    screen.clear();
    screen.line(0, 5, 19, 5, 15, c.style);
    std::string got;
    for (int x = 0; x < 20; ++x) got += screen.point(x, 5) == 15 ? '#' : '.';
    EXPECT_EQ(got, c.pattern) << std::hex << c.style;
  }
}

TEST_F(VgaScreen, BoxDrawsFourEdgesOnceWithThePatternRunningOn) {
  screen.box(100, 100, 109, 104, 6);
  // The box is 10 wide and 5 high; the two sides add only 3 pixels each because the corners
  // already belong to the top and bottom.
  EXPECT_EQ(CountAll(6), 2 * 10 + 2 * 3);
  EXPECT_EQ(screen.point(105, 102), 0);  // inside untouched
  screen.clear();
  // 0xFF00 along the 26 perimeter pixels clockwise from the top-left: the top
  // edge's first 8 on, the right edge off, the bottom's last 7 and the left's first 1 on.
  screen.box(109, 104, 100, 100, 6, 0xFF00);
  EXPECT_EQ(CountAll(6), 8 + 7 + 1);
  // The left edge is walked upwards, so perimeter pixel 23 is (100, 103). It takes bit 23 - 16 = 7
  // of the pattern, the last one set, and the pixel above it is off.
  EXPECT_EQ(screen.point(100, 103), 6);
  EXPECT_EQ(screen.point(100, 102), 0);
  EXPECT_EQ(screen.point(107, 100), 6);
  EXPECT_EQ(screen.point(108, 100), 0);
}

TEST_F(VgaScreen, FillBoxFillsInclusiveAndClipsAtEdges) {
  // The corners come reversed on both axes and must be sorted: columns 2 to 5 and rows 3 to 5.
  screen.fillBox(5, 5, 2, 3, 9);
  EXPECT_EQ(CountColour(0, 0, 10, 10, 9), 4 * 3);
  screen.fillBox(-100, 470, 1000, 2000, 1);
  EXPECT_EQ(CountColour(0, 470, 639, 479, 1), 640 * 10);
}

TEST_F(VgaScreen, WildCoordinatesAreClippedWithoutHarm) {
  screen.line(-1e9, 240, 1e9, 240, 3);
  EXPECT_EQ(CountColour(0, 240, 639, 240, 3), 640);
  // Of this diagonal only (0, 0) to (10, 10) is on the screen, which makes 11 pixels.
  screen.line(-50, -50, 10, 10, 7);
  EXPECT_EQ(CountColour(0, 0, 10, 10, 7), 11);
  // The first end is NaN. Nothing drawn so far comes near (320, 200), so a colour found there
  // would come from one of these three calls: the box has its edges far outside, and the filled
  // box lies wholly beyond the screen.
  screen.line(0.0 / 0.0, 1, 5, 5, 8);
  screen.box(-1e300, -1e300, 1e300, 1e300, 2);
  screen.fillBox(1e18, 1e18, 2e18, 2e18, 2);
  EXPECT_EQ(screen.point(320, 200), 0);
}

TEST_F(VgaScreen, WorldWindowWithYUpPutsY2AtTheTop) {
  screen.setWorld(0, 0, 100, 10, true);
  screen.pset(0, 10, 1);
  screen.pset(100, 0, 2);
  screen.pset(50, 5, 3);
  EXPECT_EQ(screen.point(0, 10), 1);
  // Without the window point() takes plain pixels, which shows where the three points really went.
  screen.resetWorld();
  EXPECT_EQ(screen.point(0, 0), 1);
  EXPECT_EQ(screen.point(639, 479), 2);
  EXPECT_EQ(screen.point(320, 240), 3);  // 319.5 and 239.5 round up
  screen.setWorld(0, 0, 100, 10, false);
  screen.pset(0, 10, 4);
  screen.resetWorld();
  EXPECT_EQ(screen.point(0, 479), 4);
}

TEST_F(VgaScreen, WorldWindowSortsReversedPairsAndIgnoresEmptyOnes) {
  screen.setWorld(100, 10, 0, 0, true);  // same window as (0, 0) - (100, 10)
  screen.pset(0, 10, 1);
  // Both x values are 5, so the window has no width. Had it replaced the first one, (100, 0) would
  // not reach the bottom right pixel.
  screen.setWorld(5, 0, 5, 10, true);  // no extent: the window above stays
  screen.pset(100, 0, 2);
  screen.resetWorld();
  EXPECT_EQ(screen.point(0, 0), 1);
  EXPECT_EQ(screen.point(639, 479), 2);
}

TEST_F(VgaScreen, GetPutXorTwiceRestoresAndActionsCombineIndices) {
  screen.fillBox(0, 0, 9, 9, 5);
  // The diagonal gives the block two colours, so a block put back shifted or transposed by mistake
  // is easier to notice.
  screen.line(0, 0, 9, 9, 10);
  const PixelBlock saved = screen.getBlock(0, 0, 9, 9);
  ASSERT_EQ(saved.width, 10);
  ASSERT_EQ(saved.height, 10);
  screen.fillBox(20, 20, 40, 40, 3);
  const PixelBlock before = screen.getBlock(20, 20, 40, 40);
  screen.putBlock(25, 25, saved, PutAction::kXor);
  // The block starts at (25, 25), so (26, 26) lies on its diagonal of 10 and (27, 26) in its field
  // of 5, each combined with the 3 beneath.
  EXPECT_EQ(screen.point(26, 26), 10 ^ 3);
  EXPECT_EQ(screen.point(27, 26), 5 ^ 3);
  screen.putBlock(25, 25, saved, PutAction::kXor);
  EXPECT_EQ(screen.getBlock(20, 20, 40, 40).pixels, before.pixels);

  const struct {
    PutAction action;
    int expected;
  } cases[] = {{PutAction::kPset, 5},
               {PutAction::kPreset, 10},
               {PutAction::kAnd, 5 & 3},
               {PutAction::kOr, 5 | 3},
               {PutAction::kXor, 5 ^ 3}};
  for (const auto& c : cases) {
    // Each put overwrites the pixel, so the 3 has to be set again for the next action.
    screen.pset(100, 100, 3);
    screen.putBlock(100, 100, PixelBlock{1, 1, {5}}, c.action);
    EXPECT_EQ(screen.point(100, 100), c.expected) << static_cast<int>(c.action);
  }
}

TEST_F(VgaScreen, BlocksAreClippedAtTheScreenEdges) {
  const PixelBlock corner = screen.getBlock(630, 470, 700, 500);
  EXPECT_EQ(corner.width, 10);
  EXPECT_EQ(corner.height, 10);
  EXPECT_EQ(screen.getBlock(700, 0, 800, 10).width, 0);
  const PixelBlock solid{4, 4, std::vector<uint8_t>(16, 12)};
  // Two columns hang over the right edge and two rows over the top, leaving columns 638 and 639 of
  // rows 0 and 1.
  screen.putBlock(638, -2, solid, PutAction::kPset);
  EXPECT_EQ(CountAll(12), 2 * 2);
  screen.putBlock(0, 0, PixelBlock{5, 5, {1, 2}}, PutAction::kPset);  // inconsistent block ignored
  EXPECT_EQ(screen.point(0, 0), 0);
}

TEST_F(VgaScreen, TextIn8PixelRowsTouchesOnlyItsCellAndGoesToTheShadow) {
  ASSERT_TRUE(screen.setTextRows(60));
  screen.setColour(14, 0);
  screen.locate(1, 1);
  screen.print("A");
  EXPECT_GT(CountColour(0, 0, 7, 7, 14), 0);
  // Equal counts for the page and the cell mean that no pixel was lit outside the cell.
  EXPECT_EQ(CountAll(14), CountColour(0, 0, 7, 7, 14));
  EXPECT_EQ(screen.cellAt(1, 1).ch, 'A');
  EXPECT_EQ(screen.cellAt(1, 1).fg, 14);
  // cellAt() counts rows and columns from 1, while visibleCells() is indexed from 0.
  EXPECT_EQ(screen.visibleCells()[0].ch, 'A');
}

// Each glyph row comes out bit for bit, the highest bit leftmost, in the
// colour of the text and 0 for the clear bits: a few codes of both fonts.
TEST_F(VgaScreen, TextPixelsAreTheGlyphsBitsLeftToRight) {
  for (const int rows : {30, 60}) {
    ASSERT_TRUE(screen.setTextRows(rows));
    const BitmapFont& font = rows == 60 ? Font8x8() : Font8x16();
    const int height = 480 / rows;
    for (const uint8_t code : {uint8_t{'A'}, uint8_t{'7'}, uint8_t{'/'}, uint8_t{0xB1}}) {
      SCOPED_TRACE(::testing::Message() << rows << " rows, code " << int{code});
      // The field of 3 makes the clear bits visible: they must be written as 0, not skipped.
      screen.fillBox(0, 0, 639, 479, 3);
      screen.setColour(13, 0);
      // Row 2, column 5 starts at pixel x = (5 - 1) * 8 = 32 and y = height, so a mix-up of row
      // and column shows.
      screen.locate(2, 5);
      screen.print(std::string(1, static_cast<char>(code)));
      for (int r = 0; r < height; ++r) {
        for (int b = 0; b < 8; ++b) {
          const bool set = font.glyphs[code][static_cast<size_t>(r)] & (0x80 >> b);
          ASSERT_EQ(screen.point(32 + b, height + r), set ? 13 : 0) << "row " << r << " bit " << b;
        }
      }
    }
  }
}

TEST_F(VgaScreen, TextCellOverwritesItsBackgroundWithColourZero) {
  screen.fillBox(0, 0, 639, 479, 2);
  screen.locate(2, 3);  // 16-pixel rows: pixels 16..23 x 16..31
  screen.print("\xDB ");
  EXPECT_EQ(CountColour(16, 16, 23, 31, 7), 8 * 16);
  // The space has no bits set, yet it must still wipe the 2 beneath it.
  EXPECT_EQ(CountColour(24, 16, 31, 31, 0), 8 * 16);
  EXPECT_EQ(screen.point(16, 15), 2);
  EXPECT_EQ(screen.point(16, 32), 2);
}

TEST_F(VgaScreen, GraphicsTextScrollsPixelsAndShadowByOneRow) {
  ASSERT_TRUE(screen.setTextRows(60));
  screen.locate(2, 1);
  screen.print("\xDB");
  // The x fills the last cell of the screen. The y then finds no room, so everything moves up one
  // row and it lands at the start of row 60.
  screen.locate(60, 80);
  screen.print("xy");
  EXPECT_EQ(screen.cellAt(1, 1).ch, 0xDB);
  EXPECT_EQ(CountColour(0, 0, 7, 7, 7), 64);
  EXPECT_EQ(CountColour(0, 8, 7, 15, 7), 0);
  EXPECT_EQ(screen.cellAt(59, 80).ch, 'x');
  EXPECT_EQ(screen.cellAt(60, 1).ch, 'y');
}

TEST_F(VgaScreen, ClearRemovesPixelsAndShadow) {
  screen.print("hello");
  screen.line(0, 100, 639, 100, 9);
  screen.clear();
  EXPECT_EQ(CountAll(0), 640 * 480);
  EXPECT_EQ(screen.cellAt(1, 1).ch, ' ');
  // A snapshot has one line per text row with trailing blanks dropped, so 30 blank rows give 30
  // bare newlines.
  EXPECT_EQ(screen.snapshotText(), std::string(30, '\n'));
}

TEST_F(VgaScreen, PagesHoldPixelsAndShadowAndCopy) {
  // The first number is the page drawn on, the second the page shown. Drawing therefore stays
  // unseen until copyPage() brings it over.
  ASSERT_TRUE(screen.setPages(1, 0));
  screen.pset(3, 300, 11);
  screen.print("p1");
  EXPECT_EQ(screen.visiblePixels()[300 * 640 + 3], 0);
  screen.copyPage(1, 0);
  EXPECT_EQ(screen.visiblePixels()[300 * 640 + 3], 11);
  EXPECT_EQ(screen.snapshotText().substr(0, 3), "p1\n");
  EXPECT_FALSE(screen.setPages(2, 0));
}

TEST_F(VgaScreen, ChangeCountFollowsDrawingOnTheVisiblePage) {
  uint64_t before = screen.changeCount();
  screen.line(0, 0, 5, 5, 1);
  EXPECT_GT(screen.changeCount(), before);
  screen.setPages(1, 0);
  // Taken again after setPages(), so whatever the switch does to the count stays out of the
  // comparison.
  before = screen.changeCount();
  screen.fillBox(0, 0, 5, 5, 1);
  screen.print("x");
  EXPECT_EQ(screen.changeCount(), before);
  screen.copyPage(1, 0);
  EXPECT_GT(screen.changeCount(), before);
}

TEST(CgaScreen, TwoColoursOnly) {
  VirtualScreen screen(screen_mode::kCga);
  ASSERT_TRUE(screen.setMode(screen_mode::kCga));
  EXPECT_TRUE(screen.setTextRows(25));
  // Every colour but the background is the foreground, even ones too (a
  // curve in colour 2, a grid in colour 8); colours wrap at 16 as elsewhere.
  const struct {
    int colour, shown;
  } cases[] = {{1, 1}, {2, 1}, {3, 1}, {8, 1}, {14, 1}, {15, 1}, {0, 0}, {16, 0}, {18, 1}};
  for (const auto& c : cases) {
    screen.pset(0, 0, c.colour);
    EXPECT_EQ(screen.point(0, 0), c.shown) << c.colour;
    screen.line(0, 1, 9, 1, c.colour);
    screen.box(0, 2, 9, 4, c.colour);
    screen.fillBox(0, 5, 9, 6, c.colour);
    // Column 9 is the right end of every shape: the line in row 1, the box's top and bottom in 2
    // and 4, the filled rows 5 and 6.
    for (const int y : {1, 2, 4, 5, 6}) EXPECT_EQ(screen.point(9, y), c.shown) << c.colour;
  }
  screen.clear();
  screen.pset(0, 0, 3);
  screen.setColour(4, 0);  // any foreground other than 0 prints in 1
  screen.locate(2, 1);
  screen.print("\xDB");
  EXPECT_EQ(screen.point(0, 8), 1);
  EXPECT_EQ(screen.point(7, 15), 1);
  // The inversion stays within the mode's single bit, so 0 becomes 1 and not 15.
  screen.putBlock(0, 8, PixelBlock{1, 1, {0}}, PutAction::kPreset);
  EXPECT_EQ(screen.point(0, 8), 1);
  std::vector<uint32_t> rgb;
  int w = 0, h = 0;
  screen.RenderRgb(rgb, w, h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 200);
  EXPECT_EQ(rgb[0], 0xFFFFFFu);
  EXPECT_EQ(rgb[2], 0x000000u);
}

TEST(EgaScreen, FourteenPixelRowsUseTheMiddleOfThe16PixelFont) {
  VirtualScreen screen(screen_mode::kEga);
  ASSERT_TRUE(screen.setMode(screen_mode::kEga));
  screen.locate(25, 1);  // the last row: pixels 336..349
  screen.print("\xDB");
  int lit = 0;
  // Counting starts six rows above the cell, so a total of 14 must come from the cell alone or
  // reveal a spill.
  for (int y = 330; y < 350; ++y) lit += screen.point(0, y) == 7;
  EXPECT_EQ(lit, 14);
  EXPECT_EQ(screen.point(0, 335), 0);
}

TEST(TextModeGraphics, DrawingCallsAreIgnored) {
  VirtualScreen screen;
  screen.line(0, 0, 100, 100, 1);
  screen.box(0, 0, 10, 10, 1);
  screen.fillBox(0, 0, 10, 10, 1);
  screen.pset(1, 1, 1);
  screen.putBlock(0, 0, PixelBlock{1, 1, {1}});
  EXPECT_EQ(screen.getBlock(0, 0, 5, 5).width, 0);
  // The shadow cells are the real screen in text mode, so the ignored calls must leave the blank
  // cell as it was.
  EXPECT_EQ(screen.cellAt(1, 1), (Cell{' ', 7, 0}));
}

}  // namespace
}  // namespace vel
