#include "platform/frontend/term/term_renderer.h"

#include "platform/frontend/term/term_graphics_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/support/cp437.h"

namespace vel {
namespace {

// A text screen of 25 x 80 cells the tests write into.
struct TextScreen {
  std::vector<Cell> cells = std::vector<Cell>(25 * 80);
  bool cursorVisible = false;
  int cursorRow = 1;
  int cursorCol = 1;

  void put(int row, int col, std::string_view text, uint8_t fg = 7, uint8_t bg = 0) {
    for (char c : text) cells[size_t((row - 1) * 80 + col - 1)] = {uint8_t(c), fg, bg}, ++col;
  }
  TermScreenView view() const {
    TermScreenView v;
    v.cells = cells;
    v.cursorVisible = cursorVisible;
    v.cursorRow = cursorRow;
    v.cursorCol = cursorCol;
    return v;
  }
};

size_t Count(const std::string& haystack, std::string_view needle) {
  size_t n = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + 1)) {
    ++n;
  }
  return n;
}

// Strips the renderer's own control sequences (CSI ... final), leaving what
// the terminal prints.
std::string Printed(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      i += 2;
      while (i < bytes.size() && !(bytes[i] >= 0x40 && bytes[i] <= 0x7e)) ++i;
      continue;
    }
    out += bytes[i];
  }
  return out;
}

class TermRendererTest : public ::testing::Test {
 protected:
  TextScreen screen;
  TermRenderer renderer;
  const TermSize size{80, 25};
};

TEST_F(TermRendererTest, FirstFrameDrawsEveryCellThenNothingUntilAChange) {
  screen.put(1, 1, "Main Menu");
  const std::string first = renderer.render(screen.view(), size);
  EXPECT_EQ(Printed(first).size(), 25u * 80u);
  EXPECT_NE(Printed(first).find("Main Menu"), std::string::npos);
  EXPECT_EQ(renderer.render(screen.view(), size), "");
}

TEST_F(TermRendererTest, SendsOnlyTheChangedCellsAtTheirPlace) {
  renderer.render(screen.view(), size);
  screen.put(12, 30, "AB", 14, 1);
  const std::string bytes = renderer.render(screen.view(), size);
  // One move to row 12, column 30; yellow (bright 93) on blue (ANSI 44).
  EXPECT_EQ(bytes, "\x1b[12;30H\x1b[0;93;44mAB\x1b[?25l");
}

TEST_F(TermRendererTest, MapsPcColoursToAnsiAndBlinkToSgr5) {
  renderer.render(screen.view(), size);
  struct ColourCase {
    uint8_t fg, bg;
    const char* sgr;
  } const kCases[] = {
      {1, 0, "\x1b[0;34;40m"},  {4, 0, "\x1b[0;31;40m"},  {3, 6, "\x1b[0;36;43m"},
      {12, 7, "\x1b[0;91;47m"}, {15, 4, "\x1b[0;97;41m"}, {16 + 2, 0, "\x1b[0;5;32;40m"},
  };
  for (const auto& c : kCases) {
    screen.put(5, 5, "x", c.fg, c.bg);
    EXPECT_NE(renderer.render(screen.view(), size).find(c.sgr), std::string::npos)
        << int(c.fg) << " on " << int(c.bg);
  }
}

TEST_F(TermRendererTest, CellBytesNeverBecomeControlSequences) {
  renderer.render(screen.view(), size);
  std::string everyCode;
  for (int c = 0; c < 256; ++c) everyCode += char(c);
  for (int row = 0; row < 4; ++row) screen.put(row + 3, 1, everyCode.substr(size_t(row) * 64, 64));
  const std::string bytes = renderer.render(screen.view(), size);
  const std::string printed = Printed(bytes);
  for (char c : printed) {
    const auto u = static_cast<unsigned char>(c);
    EXPECT_FALSE(u < 0x20 || u == 0x7f) << "control byte " << int(u) << " leaked";
  }
  // ESC (27) shows as its glyph, the left arrow.
  EXPECT_NE(printed.find("\u2190"), std::string::npos);
  EXPECT_EQ(Count(bytes, "\x1b"), Count(bytes, "\x1b["));  // only our CSIs
}

TEST_F(TermRendererTest, CursorFollowsTheProgramsCursorWhenVisible) {
  screen.cursorVisible = true;
  screen.cursorRow = 24;
  screen.cursorCol = 10;
  const std::string bytes = renderer.render(screen.view(), size);
  EXPECT_EQ(bytes.substr(bytes.size() - 14), "\x1b[24;10H\x1b[?25h");
  screen.cursorCol = 11;
  EXPECT_EQ(renderer.render(screen.view(), size), "\x1b[24;11H\x1b[?25h");
  screen.cursorVisible = false;
  EXPECT_EQ(renderer.render(screen.view(), size), "\x1b[?25l");
}

TEST_F(TermRendererTest, SmallTerminalGetsACentredMessageThenTheScreenBack) {
  screen.put(1, 1, "Main Menu");
  const std::string bytes = renderer.render(screen.view(), {70, 20});
  const std::string message = "Please enlarge the terminal to at least 80 x 25 (now 70 x 20)";
  EXPECT_NE(bytes.find("\x1b[10;5H" + message), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("Main Menu"), std::string::npos);
  EXPECT_EQ(renderer.render(screen.view(), {70, 20}), "");  // shown once per size
  EXPECT_NE(renderer.render(screen.view(), {79, 30}).find("(now 79 x 30)"), std::string::npos);
  EXPECT_NE(Printed(renderer.render(screen.view(), {100, 30})).find("Main Menu"),
            std::string::npos);
}

TEST_F(TermRendererTest, MessageWrapsOnANarrowTerminal) {
  const std::string bytes = renderer.render(screen.view(), {30, 10});
  const std::string printed = Printed(bytes);
  EXPECT_NE(printed.find("Please enlarge the terminal"), std::string::npos);
  EXPECT_NE(printed.find("(now 30 x 10)"), std::string::npos);
}

TEST_F(TermRendererTest, ResizeAndInvalidateRedrawEverything) {
  screen.put(3, 3, "Q");
  renderer.render(screen.view(), size);
  EXPECT_NE(Printed(renderer.render(screen.view(), {100, 40})).find("Q"), std::string::npos);
  renderer.invalidate();
  EXPECT_NE(Printed(renderer.render(screen.view(), {100, 40})).find("Q"), std::string::npos);
}

// A graphics screen of 640 x 200 or 640 x 480 with its character shadow.
struct GraphicsScreen {
  int mode;
  int width, height, rows;
  std::vector<uint8_t> pixels = std::vector<uint8_t>(size_t(width) * size_t(height));
  std::vector<Cell> cells = std::vector<Cell>(size_t(rows) * 80);
  TermScreenView view() const {
    TermScreenView v;
    v.mode = mode;
    v.rows = rows;
    v.cells = cells;
    v.pixels = pixels;
    v.pixelWidth = width;
    v.pixelHeight = height;
    for (int c = 0; c < 16; ++c) v.paletteRgb[size_t(c)] = c == 15 ? 0xffffff : 0;
    return v;
  }
};

TEST(TermGraphics, HalfBlocksKeepThinLinesAndShowShadowText) {
  GraphicsScreen g{screen_mode::kVga, 640, 480, 30};
  for (int x = 0; x < 640; ++x) g.pixels[size_t(3 * 640 + x)] = 4;  // a red line in row 3
  g.cells[size_t(5 * 80 + 10)] = {'F', 14, 0};
  TermRenderer renderer;
  const std::string bytes = renderer.render(g.view(), {80, 30});
  // Top halves of row 1 are red (fg ANSI 31), lower halves black.
  EXPECT_NE(bytes.find("\x1b[0;31;40m\u2580\u2580"), std::string::npos);
  EXPECT_NE(bytes.find("\x1b[0;93;40mF\x1b[0;30;40m"), std::string::npos);
}

TEST(TermGraphics, TallScreensAreScaledToTheTerminalRows) {
  // A 60-row screen in a 25-row terminal: each terminal row shows 2.4 text
  // rows' worth of pixels; the upper text row's characters win a shared row.
  GraphicsScreen g{screen_mode::kVga, 640, 480, 60};
  for (int x = 0; x < 640; ++x) g.pixels[size_t(470 * 640 + x)] = 4;  // near the bottom
  g.cells[size_t(0 * 80 + 0)] = {'A', 15, 0};                         // text row 1
  g.cells[size_t(1 * 80 + 0)] = {'B', 15, 0};                         // row 2 shares it
  g.cells[size_t(1 * 80 + 1)] = {'C', 15, 0};                         // and fills a gap
  g.cells[size_t(59 * 80 + 5)] = {'Z', 15, 0};                        // the last row
  const std::vector<TermCell> cells = GraphicsCells(g.view(), 25);
  ASSERT_EQ(cells.size(), 25u * 80u);
  EXPECT_EQ(cells[0].glyph, U'A');
  EXPECT_EQ(cells[1].glyph, U'C');
  EXPECT_EQ(cells[size_t(24 * 80 + 5)].glyph, U'Z');
  // Pixel row 470 lies in terminal row 25 (rows 460.8 to 480).
  EXPECT_TRUE(cells[size_t(24 * 80 + 40)].fg == 4 || cells[size_t(24 * 80 + 40)].bg == 4);
  EXPECT_EQ(cells[size_t(23 * 80 + 40)].fg, 0);
  // The renderer scales instead of asking for 60 rows, down to 25.
  TermRenderer renderer;
  EXPECT_EQ(renderer.render(g.view(), {80, 25}).find("Please enlarge"), std::string::npos);
  EXPECT_NE(TermRenderer().render(g.view(), {80, 24}).find("at least 80 x 25"), std::string::npos);
}

TEST(TermGraphics, TwoColourModeUsesBraille) {
  GraphicsScreen g{screen_mode::kCga, 640, 200, 25};
  g.pixels[0] = 1;                    // dot 1 of cell (1,1)
  g.pixels[size_t(7 * 640 + 7)] = 1;  // dot 8 of the same cell
  TermRenderer renderer;
  const std::string bytes = renderer.render(g.view(), {80, 25});
  std::string expected;
  AppendUtf8(expected, U'\u2800' + 0x81);
  EXPECT_NE(bytes.find("\x1b[1;1H\x1b[0;97;40m" + expected), std::string::npos);
}

TEST(TermGraphics, SixelSentWholeOnceAndAgainOnlyAfterAPixelChange) {
  GraphicsScreen g{screen_mode::kVga, 640, 480, 30};
  g.pixels[0] = 15;
  TermRenderer renderer;
  renderer.setSixel(true);
  const std::string first = renderer.render(g.view(), {80, 30});
  EXPECT_NE(first.find("\x1bP0;1;0q\"1;1;640;480"), std::string::npos);
  EXPECT_NE(first.find("\x1b\\"), std::string::npos);
  EXPECT_EQ(renderer.render(g.view(), {80, 30}), "");
  g.pixels[1] = 15;
  EXPECT_NE(renderer.render(g.view(), {80, 30}).find("\x1bP"), std::string::npos);
}

}  // namespace
}  // namespace vel
