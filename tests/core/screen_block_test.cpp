// Saving a block of the screen and putting it back: text cells with and
// without their colours, pixels, and the cells a pixel window covers.

#include "core/screen_block.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/memory/virtual_screen.h"

namespace vel {
namespace {

class ScreenBlockTest : public ::testing::Test {
 protected:
  // Rows 1-25 of a pattern in a colour of their own, so lost colours show.
  void SetUp() override {
    for (int row = 1; row <= 25; ++row) {
      screen.setColour(row % 16, row % 8);
      screen.locate(row, 1);
      screen.print(std::string(80, static_cast<char>('a' + row % 26)));
    }
  }
  void Scribble(const CellRect& a) {
    screen.setColour(colour::kYellow, colour::kRed);
    for (int row = a.topRow; row <= a.bottomRow; ++row) {
      screen.locate(row, a.leftCol);
      screen.print(std::string(static_cast<size_t>(a.rightCol - a.leftCol + 1), '#'));
    }
  }

  VirtualScreen screen;
};

TEST_F(ScreenBlockTest, SavedColoursComeBackCellByCellAndTheCursorStays) {
  const CellRect area{4, 6, 10, 20};
  const std::string before = screen.snapshotText();
  const TextBlock block = SaveTextBlock(screen, area);
  Scribble(area);
  screen.setColour(colour::kCyan, colour::kBlue);
  screen.locate(2, 3);
  RestoreTextBlock(screen, block, BlockColours::kSaved);
  EXPECT_EQ(screen.snapshotText(), before);
  for (int row = 4; row <= 6; ++row) {
    EXPECT_EQ(screen.cellAt(row, 10).fg, row % 16) << row;
    EXPECT_EQ(screen.cellAt(row, 20).bg, row % 8) << row;
  }
  EXPECT_EQ(screen.foreground(), colour::kCyan);
  EXPECT_EQ(screen.background(), colour::kBlue);
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorCol(), 3);
}

TEST_F(ScreenBlockTest, NormalColoursPrintTheCharactersInLightGreyOnBlack) {
  screen.setColour(colour::kLightGrey, colour::kBlack);
  screen.locate(8, 5);
  screen.print("\x01\x02");
  const CellRect area{8, 9, 5, 9};
  const TextBlock block = SaveTextBlock(screen, area);
  Scribble(area);
  RestoreTextBlock(screen, block, BlockColours::kNormal);
  EXPECT_EQ(screen.cellAt(8, 5).ch, 0x01);
  EXPECT_EQ(screen.cellAt(8, 7).ch, 'a' + 8);
  EXPECT_EQ(screen.cellAt(9, 9).ch, 'a' + 9);
  for (int col = 5; col <= 9; ++col) {
    EXPECT_EQ(screen.cellAt(9, col).fg, colour::kLightGrey) << col;
    EXPECT_EQ(screen.cellAt(9, col).bg, colour::kBlack) << col;
  }
}

TEST_F(ScreenBlockTest, LineEndsComeBackAsBlanksInNormalColours) {
  // A CR or LF glyph printed back would move the cursor off the block.
  TextBlock block = SaveTextBlock(screen, {3, 3, 1, 4});
  block.cells[1].ch = '\r';
  block.cells[2].ch = '\n';
  RestoreTextBlock(screen, block, BlockColours::kNormal);
  EXPECT_EQ(screen.cellAt(3, 1).ch, 'a' + 3);
  EXPECT_EQ(screen.cellAt(3, 2).ch, ' ');
  EXPECT_EQ(screen.cellAt(3, 3).ch, ' ');
  EXPECT_EQ(screen.cellAt(3, 4).ch, 'a' + 3);
  EXPECT_EQ(screen.cellAt(4, 1).ch, 'a' + 4);
}

TEST_F(ScreenBlockTest, OnlyThePartOnTheScreenIsKept) {
  const std::string before = screen.snapshotText();
  const TextBlock block = SaveTextBlock(screen, {24, 30, 78, 90});
  EXPECT_EQ(block.area.bottomRow, 25);
  EXPECT_EQ(block.area.rightCol, 80);
  EXPECT_EQ(block.cells.size(), 6u);
  for (BlockColours colours : {BlockColours::kSaved, BlockColours::kNormal}) {
    Scribble(block.area);
    RestoreTextBlock(screen, block, colours);
    // Nothing scrolled off the top by a print into the last cell.
    EXPECT_EQ(screen.snapshotText(), before);
  }
}

TEST_F(ScreenBlockTest, ABlockWhollyOffTheScreenRestoresNothing) {
  const std::string before = screen.snapshotText();
  const TextBlock block = SaveTextBlock(screen, {3, 4, 81, 90});
  EXPECT_TRUE(block.cells.empty());
  RestoreTextBlock(screen, block, BlockColours::kNormal);
  RestoreTextBlock(screen, block, BlockColours::kSaved);
  EXPECT_EQ(screen.snapshotText(), before);
}

TEST(GraphicsBlock, PixelsComeBackExactlyOverADrawing) {
  VirtualScreen screen;
  ASSERT_TRUE(screen.setMode(screen_mode::kVga));
  screen.line(0, 0, 100, 60, colour::kLightGreen);
  const GraphicsBlock block = SaveGraphicsBlock(screen, 10, 5, 50, 40);
  const PixelBlock before = screen.getBlock(0, 0, 120, 80);
  screen.fillBox(0, 0, 120, 80, colour::kWhite);
  RestoreGraphicsBlock(screen, block);
  // Inside the block the drawing is back (not XORed over the white);
  // outside it the white stays.
  EXPECT_EQ(screen.point(30, 18), before.pixels[18 * before.width + 30]);
  EXPECT_EQ(screen.point(10, 5), before.pixels[5 * before.width + 10]);
  EXPECT_EQ(screen.point(50, 40), before.pixels[40 * before.width + 50]);
  EXPECT_EQ(screen.point(51, 40), colour::kWhite);
  EXPECT_EQ(screen.point(9, 5), colour::kWhite);
  EXPECT_EQ(screen.point(80, 48), colour::kWhite);
}

TEST(CellsUnderPixels, CoversEveryTouchedCellOnTheScreen) {
  struct Case {
    int mode, x1, y1, x2, y2;
    CellRect cells;
  };
  const Case cases[] = {
      // VGA: rows of 16 pixels; x 72-480 touches columns 10-61.
      {screen_mode::kVga, 72, 12, 480, 132, {1, 9, 10, 61}},
      {screen_mode::kVga, 40, 12, 600, 80, {1, 6, 6, 76}},
      // EGA rows are 14 pixels, CGA rows 8.
      {screen_mode::kEga, 72, 14, 480, 132, {2, 10, 10, 61}},
      {screen_mode::kCga, 72, 12, 480, 132, {2, 17, 10, 61}},
      // Past the screen's edge the rectangle stops at the last cell.
      {screen_mode::kVga, 600, 470, 900, 900, {30, 30, 76, 80}},
  };
  for (const Case& c : cases) {
    VirtualScreen screen;
    ASSERT_TRUE(screen.setMode(c.mode));
    const CellRect r = CellsUnderPixels(screen, c.x1, c.y1, c.x2, c.y2);
    const std::string at = std::to_string(c.mode) + " " + std::to_string(c.x1);
    EXPECT_EQ(r.topRow, c.cells.topRow) << at;
    EXPECT_EQ(r.bottomRow, c.cells.bottomRow) << at;
    EXPECT_EQ(r.leftCol, c.cells.leftCol) << at;
    EXPECT_EQ(r.rightCol, c.cells.rightCol) << at;
  }
}

}  // namespace
}  // namespace vel
