#include "platform/memory/virtual_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vel {
namespace {

std::string Row(const VirtualScreen& s, int row) {
  std::string text;
  for (int c = 1; c <= s.columns(); ++c) text += static_cast<char>(s.cellAt(row, c).ch);
  return text;
}

class TextScreen : public ::testing::Test {
 protected:
  VirtualScreen screen;
};

TEST_F(TextScreen, StartsAsEmpty25RowTextScreen) {
  EXPECT_EQ(screen.mode(), screen_mode::kText);
  EXPECT_EQ(screen.rows(), 25);
  EXPECT_EQ(screen.columns(), 80);
  EXPECT_EQ(screen.pageCount(), 8);
  EXPECT_EQ(screen.cellAt(1, 1), (Cell{' ', 7, 0}));
  EXPECT_EQ(screen.visibleCells().size(), 25u * 80u);
}

TEST_F(TextScreen, PrintWritesCellsInCurrentColoursAndAdvances) {
  screen.setColour(14 + 16, 1);
  screen.locate(3, 10);
  screen.print("AB");
  EXPECT_EQ(screen.cellAt(3, 10), (Cell{'A', 30, 1}));
  EXPECT_EQ(screen.cellAt(3, 11), (Cell{'B', 30, 1}));
  EXPECT_EQ(screen.cellAt(3, 12), (Cell{' ', 7, 0}));
  EXPECT_EQ(screen.cursorRow(), 3);
  EXPECT_EQ(screen.cursorCol(), 12);
  screen.setForeground(2);
  screen.print("C");
  EXPECT_EQ(screen.cellAt(3, 12), (Cell{'C', 2, 1}));
}

TEST_F(TextScreen, LocateClampsToTheGrid) {
  screen.locate(0, 200);
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorCol(), 80);
  screen.locate(99, -5);
  EXPECT_EQ(screen.cursorRow(), 25);
  EXPECT_EQ(screen.cursorCol(), 1);
}

TEST_F(TextScreen, WrapAfterColumn80WaitsForTheNextCharacter) {
  screen.locate(5, 79);
  screen.print("xy");
  EXPECT_EQ(screen.cursorRow(), 5);
  EXPECT_EQ(screen.cellAt(6, 1).ch, ' ');
  screen.print("z");
  EXPECT_EQ(screen.cellAt(5, 80).ch, 'y');
  EXPECT_EQ(screen.cellAt(6, 1).ch, 'z');
  EXPECT_EQ(screen.cursorRow(), 6);
  EXPECT_EQ(screen.cursorCol(), 2);
}

TEST_F(TextScreen, FillingTheLastRowToColumn80DoesNotScroll) {
  screen.locate(1, 1);
  screen.print("top");
  screen.locate(25, 1);
  screen.print(std::string(80, '#'));
  EXPECT_EQ(Row(screen, 1).substr(0, 3), "top");
  EXPECT_EQ(Row(screen, 25), std::string(80, '#'));
}

TEST_F(TextScreen, PrintingPastTheLastRowScrollsWithNewRowInCurrentColours) {
  screen.locate(1, 1);
  screen.print("first");
  screen.locate(2, 1);
  screen.print("second");
  screen.setColour(15, 4);
  screen.locate(25, 80);
  screen.print("ab");
  EXPECT_EQ(Row(screen, 1).substr(0, 6), "second");
  EXPECT_EQ(screen.cellAt(24, 80).ch, 'a');
  EXPECT_EQ(screen.cellAt(25, 1), (Cell{'b', 15, 4}));
  EXPECT_EQ(screen.cellAt(25, 2), (Cell{' ', 15, 4}));
}

TEST_F(TextScreen, LineEndsMoveToTheNextRowOnce) {
  screen.locate(2, 5);
  screen.print("a\r\nb\nc");
  EXPECT_EQ(screen.cellAt(2, 5).ch, 'a');
  EXPECT_EQ(screen.cellAt(3, 1).ch, 'b');
  EXPECT_EQ(screen.cellAt(4, 1).ch, 'c');
}

TEST_F(TextScreen, ClearFillsWithCurrentBackgroundAndHomesCursor) {
  screen.print("junk");
  screen.setColour(7, 1);
  screen.locate(10, 10);
  screen.clear();
  EXPECT_EQ(screen.cellAt(1, 1), (Cell{' ', 7, 1}));
  EXPECT_EQ(screen.cellAt(25, 80), (Cell{' ', 7, 1}));
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorCol(), 1);
}

TEST_F(TextScreen, TextRowsAcceptOnly25_43_60) {
  for (int rows : {43, 60, 25}) {
    EXPECT_TRUE(screen.setTextRows(rows));
    EXPECT_EQ(screen.rows(), rows);
    EXPECT_EQ(screen.visibleCells().size(), static_cast<size_t>(rows) * 80);
  }
  EXPECT_FALSE(screen.setTextRows(30));
  EXPECT_EQ(screen.rows(), 25);
  screen.setTextRows(60);
  screen.locate(60, 1);
  screen.print("last");
  EXPECT_EQ(Row(screen, 60).substr(0, 4), "last");
}

TEST_F(TextScreen, PagesKeepTheirOwnCellsAndCopy) {
  EXPECT_TRUE(screen.setPages(1, 0));
  screen.print("hidden");
  EXPECT_EQ(screen.visibleCells()[0].ch, ' ');
  EXPECT_EQ(screen.cellAt(1, 1).ch, 'h');
  screen.copyPage(1, 0);
  EXPECT_EQ(screen.visibleCells()[0].ch, 'h');
  EXPECT_FALSE(screen.setPages(8, 0));
  EXPECT_FALSE(screen.setPages(0, -1));
  EXPECT_EQ(screen.activePage(), 1);
  screen.copyPage(0, 9);  // ignored, must not crash
}

TEST_F(TextScreen, ChangeCountMovesOnlyForTheVisiblePage) {
  uint64_t before = screen.changeCount();
  screen.print("x");
  EXPECT_GT(screen.changeCount(), before);
  screen.setPages(2, 0);
  before = screen.changeCount();
  screen.print("y");
  screen.clear();
  EXPECT_EQ(screen.changeCount(), before);
  screen.setPages(2, 2);
  EXPECT_GT(screen.changeCount(), before);
}

TEST_F(TextScreen, SnapshotTextShowsUnicodeAndDropsTrailingBlanks) {
  screen.setTextRows(25);
  screen.locate(1, 1);
  screen.print("\xC9\xCD\xCD\xBB");
  screen.locate(2, 1);
  screen.print("\xBA");
  screen.print(std::string(1, '\0'));
  screen.print("x\xBA   ");
  screen.locate(3, 3);
  screen.print("\x01");
  std::string expected =
      "\u2554\u2550\u2550\u2557\n"
      "\u2551 x\u2551\n"
      "  \u263A\n";
  for (int r = 4; r <= 25; ++r) expected += "\n";
  EXPECT_EQ(screen.snapshotText(), expected);
}

TEST_F(TextScreen, RenderRgbDrawsText640x400AndHidesBlinkOnDemand) {
  screen.setColour(15 + 16, 1);
  screen.print("\xDB");  // full block: every pixel of the cell in the foreground
  std::vector<uint32_t> rgb;
  int w = 0, h = 0;
  screen.RenderRgb(rgb, w, h);
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 400);
  EXPECT_EQ(rgb[0], 0xFFFFFFu);
  EXPECT_EQ(rgb[8], 0x000000u);  // next cell, black background
  screen.RenderRgb(rgb, w, h, false);
  EXPECT_EQ(rgb[0], VirtualScreen::PaletteRgb(1));
  screen.setTextRows(60);
  screen.RenderRgb(rgb, w, h);
  EXPECT_EQ(h, 480);
}

// ---- modes ----

TEST(ScreenModes, AdapterOffersItsModeAndTheLesserOnes) {
  const struct {
    int highest;
    bool vga, ega, cga;
  } cases[] = {{12, true, true, true},
               {9, false, true, true},
               {2, false, false, true},
               {0, false, false, false}};
  for (const auto& c : cases) {
    VirtualScreen s(c.highest);
    EXPECT_EQ(s.setMode(screen_mode::kVga), c.vga) << c.highest;
    EXPECT_EQ(s.setMode(screen_mode::kEga), c.ega) << c.highest;
    EXPECT_EQ(s.setMode(screen_mode::kCga), c.cga) << c.highest;
    EXPECT_TRUE(s.setMode(screen_mode::kText));
    EXPECT_FALSE(s.setMode(7));
  }
}

TEST(ScreenModes, RefusedModeChangesNothing) {
  VirtualScreen s(screen_mode::kEga);
  s.print("keep");
  s.setColour(3, 2);
  EXPECT_FALSE(s.setMode(screen_mode::kVga));
  EXPECT_EQ(s.mode(), screen_mode::kText);
  EXPECT_EQ(s.cellAt(1, 1).ch, 'k');
  EXPECT_EQ(s.foreground(), 3);
}

TEST(ScreenModes, GeometryAndTextRowsPerMode) {
  const struct {
    int mode, width, height, defaultRows, eightPixelRows, cellHeight, refused;
  } cases[] = {
      {12, 640, 480, 30, 60, 16, 43}, {9, 640, 350, 25, 43, 14, 60}, {2, 640, 200, 25, 25, 8, 43}};
  for (const auto& c : cases) {
    VirtualScreen s;
    ASSERT_TRUE(s.setMode(c.mode));
    EXPECT_EQ(s.pixelWidth(), c.width);
    EXPECT_EQ(s.pixelHeight(), c.height);
    EXPECT_EQ(s.rows(), c.defaultRows);
    EXPECT_EQ(s.cellHeight(), c.cellHeight);
    EXPECT_EQ(s.pageCount(), 2);
    EXPECT_FALSE(s.setTextRows(c.refused));
    EXPECT_TRUE(s.setTextRows(c.eightPixelRows));
    EXPECT_EQ(s.rows(), c.eightPixelRows);
    EXPECT_EQ(s.cellHeight(), 8);
  }
}

TEST(ScreenModes, SwitchResetsColoursPagesAndContents) {
  VirtualScreen s;
  s.setMode(screen_mode::kVga);
  s.setColour(4, 1);
  s.setPages(1, 1);
  s.pset(5, 5, 9);
  s.setMode(screen_mode::kVga);
  EXPECT_EQ(s.foreground(), 7);
  EXPECT_EQ(s.activePage(), 0);
  EXPECT_EQ(s.visiblePage(), 0);
  EXPECT_EQ(s.point(5, 5), 0);
  s.setMode(screen_mode::kText);
  EXPECT_EQ(s.pixelWidth(), 0);
  EXPECT_EQ(s.point(0, 0), -1);
  EXPECT_TRUE(s.visiblePixels().empty());
}

// A polyline is its lines drawn one after the other: the same pixels, the
// pattern starting afresh at each line, in world coordinates too, off the
// screen's edges, and the same count of changes.
TEST(ScreenPolyline, DrawsWhatItsLinesDraw) {
  const std::vector<ScreenPoint> points = {{-20, 5}, {3.4, 7.6}, {3.4, 7.6}, {40.5, 30.5},
                                           {41, 2},  {700, 9},   {10, -50},  {2, 470}};
  for (const bool world : {false, true}) {
    VirtualScreen lines, poly;
    for (VirtualScreen* s : {&lines, &poly}) {
      ASSERT_TRUE(s->setMode(screen_mode::kVga));
      if (world) s->setWorld(-1, -1, 2, 2, true);
    }
    const uint64_t linesBefore = lines.changeCount(), polyBefore = poly.changeCount();
    const double scale = world ? 1.0 / 300 : 1;
    std::vector<ScreenPoint> scaled;
    for (const ScreenPoint& p : points) scaled.push_back({p.x * scale, p.y * scale});
    for (size_t i = 1; i < scaled.size(); ++i) {
      lines.line(scaled[i - 1].x, scaled[i - 1].y, scaled[i].x, scaled[i].y, 14, 0xCCCC);
    }
    poly.polyline(scaled, 14, 0xCCCC);
    EXPECT_EQ(poly.visiblePixels(), lines.visiblePixels()) << "world " << world;
    EXPECT_EQ(poly.changeCount() - polyBefore, lines.changeCount() - linesBefore);
    EXPECT_NE(std::count(poly.visiblePixels().begin(), poly.visiblePixels().end(), 14), 0);
  }
}

// Straight lines handed over together are each the line() they stand for:
// the same pixels (halves rounded as line() rounds them, in world
// coordinates too, and with CGA's ink), tics at every edge, rows half
// outside and lines wholly outside, NaN places, and the same count of changes.
TEST(ScreenStraightLines, DrawWhatTheirLinesDraw) {
  const std::vector<double> places = {-30,          -0.5, 0,     0.5,   1.49, 2.5,   3.5, 100.25,
                                      std::nan(""), 199,  199.5, 200,   349,  349.5, 350, 479,
                                      479.5,        480,  639,   639.5, 640,  1e15};
  const std::pair<double, double> ends[] = {{10, 13},    {13, 10}, {-2, 3},      {477, 481},
                                            {-1e9, 1e9}, {0, 0},   {636, 639.5}, {198.5, 201}};
  for (const int mode : {screen_mode::kVga, screen_mode::kCga}) {
    for (const bool world : {false, true}) {
      for (const auto& [from, to] : ends) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << mode << " world " << world << " from " << from << " to " << to);
        VirtualScreen lines, together;
        for (VirtualScreen* s : {&lines, &together}) {
          ASSERT_TRUE(s->setMode(mode));
          if (world) s->setWorld(0, 0, 3200, 2400, false);  // five world units a pixel
        }
        const double scale = world ? 5 : 1;
        std::vector<double> scaled;
        for (const double p : places) scaled.push_back(p * scale);
        const uint64_t linesBefore = lines.changeCount(), togetherBefore = together.changeCount();
        for (const double p : scaled) lines.line(p, from * scale, p, to * scale, 6);
        for (const double p : scaled) lines.line(from * scale, p, to * scale, p, 9);
        together.verticalLines(scaled, from * scale, to * scale, 6);
        together.horizontalLines(scaled, from * scale, to * scale, 9);
        ASSERT_EQ(together.visiblePixels(), lines.visiblePixels());
        EXPECT_EQ(together.changeCount() - togetherBefore, lines.changeCount() - linesBefore);
      }
    }
  }
}

}  // namespace
}  // namespace vel

namespace vel {
namespace {

// A page still blank since its last clearing is not cleared again when the
// rows or the mode change; whatever draws on a page must make it count as
// drawn on, or its pixels would outlive the change. Each way of drawing, on
// the visible page and on the hidden one; the text shadow goes blank too.
TEST(ScreenClearing, EveryWayOfDrawingIsClearedByARowChangeAndAModeSwitch) {
  struct Case {
    const char* name;
    void (*draw)(VirtualScreen&);
  };
  const Case kCases[] = {
      {"pset", [](VirtualScreen& s) { s.pset(5, 5, 14); }},
      {"line", [](VirtualScreen& s) { s.line(0, 0, 30, 9, 14); }},
      {"polyline",
       [](VirtualScreen& s) {
         const ScreenPoint p[] = {{1, 1}, {4, 3}, {9, 9}};
         s.polyline(p, 14);
       }},
      {"polylinePixels",
       [](VirtualScreen& s) {
         const ScreenPixel p[] = {{1, 1}, {4, 3}, {9, 9}};
         s.polylinePixels(p, 14);
       }},
      {"verticalLines",
       [](VirtualScreen& s) {
         const double xs[] = {3, 7};
         s.verticalLines(xs, 2, 5, 14);
       }},
      {"horizontalLines",
       [](VirtualScreen& s) {
         const double ys[] = {3, 7};
         s.horizontalLines(ys, 2, 5, 14);
       }},
      {"box", [](VirtualScreen& s) { s.box(2, 2, 20, 20, 14); }},
      {"fillBox", [](VirtualScreen& s) { s.fillBox(2, 2, 20, 20, 14); }},
      {"putBlock",
       [](VirtualScreen& s) {
         s.putBlock(3, 3, PixelBlock{2, 1, {14, 14}});
       }},
      {"print", [](VirtualScreen& s) { s.print("MMMM"); }},
      {"copyPage",
       [](VirtualScreen& s) {
         const int active = s.activePage();
         s.setPages(1 - active, s.visiblePage());
         s.fillBox(0, 0, 50, 50, 14);
         s.copyPage(1 - active, active);
         s.setPages(active, s.visiblePage());
       }},
  };
  for (const Case& c : kCases) {
    for (const int page : {0, 1}) {
      for (const bool rowsChange : {true, false}) {
        SCOPED_TRACE(::testing::Message() << c.name << " on page " << page
                                          << (rowsChange ? ", rows changed" : ", mode switched"));
        VirtualScreen screen;
        ASSERT_TRUE(screen.setMode(screen_mode::kVga));
        ASSERT_TRUE(screen.setTextRows(60));  // the pages are blank here
        ASSERT_TRUE(screen.setPages(page, 0));
        c.draw(screen);
        ASSERT_TRUE(screen.setPages(0, page));
        ASSERT_NE(std::count(screen.visiblePixels().begin(), screen.visiblePixels().end(), 0),
                  640 * 480)
            << "nothing drawn";
        if (rowsChange) {
          ASSERT_TRUE(screen.setTextRows(30));
        } else {
          ASSERT_TRUE(screen.setMode(screen_mode::kVga));
        }
        for (const int p : {0, 1}) {
          ASSERT_TRUE(screen.setPages(0, p));
          EXPECT_EQ(std::count(screen.visiblePixels().begin(), screen.visiblePixels().end(), 0),
                    640 * 480)
              << "page " << p;
          const std::vector<Cell>& cells = screen.visibleCells();
          EXPECT_EQ(std::count(cells.begin(), cells.end(), Cell{' ', 7, 0}),
                    static_cast<long>(cells.size()))
              << "page " << p;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vel
