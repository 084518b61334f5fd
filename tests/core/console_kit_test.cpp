// The console kit on the headless platform: what each routine leaves on the
// screen (characters and colours), the tones it sounds and the keys it takes.
// Here its text routines: colours, lines, rows, frames, saved blocks, pages.

#include "core/console_kit.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/core/console_kit_fixture.h"

namespace vel::testing {
namespace {

// ---- colours ----

TEST_F(KitTest, SetTextColourMapsPairsByDisplay) {
  // In monochrome only the comparison of the two numbers matters: 7 on 4 becomes 7 on 0, while 1
  // on 7 and 7 on 7 become 0 on 7, so the text can be read whatever pair was asked for.
  struct Case {
    int colourDisplay, screenMode, fg, bg, wantFg, wantBg;
  };
  // The screen starts at 3 on 5, so an unchanged pair shows.
  const Case kCases[] = {
      {1, 12, 14, 1, 14, 1},   // colour: as given
      {1, 2, 14, 1, 14, 1},    //   also in CGA
      {0, 12, 15, 0, 7, 0},    // monochrome: light on dark is normal
      {0, 12, 7, 4, 7, 0},     //
      {0, 12, 31, 1, 7, 0},    //   blinking light on dark too
      {0, 12, 0, 7, 0, 7},     //   dark on light is reverse
      {0, 12, 1, 7, 0, 7},     //
      {0, 12, 7, 7, 0, 7},     //   equal counts as reverse
      {1, 12, 14, 99, 14, 5},  // foreground only, VGA
      {1, 9, 14, 99, 14, 5},   //   EGA
      {1, 2, 14, 99, 3, 5},    //   not in CGA
      {1, 0, 14, 99, 3, 5},    //   nor without graphics
      {0, 12, 14, 99, 3, 5},   //   nor in monochrome
  };
  for (const Case& c : kCases) {
    // The settings change under a kit that already exists, so it has to look at them on each call
    // and not just when it is made.
    display.colourDisplay = c.colourDisplay;
    display.screenMode = c.screenMode;
    // Set on the screen itself, past the mapping under test.
    screen().setColour(3, 5);
    kit->SetTextColour(c.fg, c.bg);
    EXPECT_EQ(screen().foreground(), c.wantFg)
        << "display " << c.colourDisplay << " mode " << c.screenMode << " " << c.fg << "/" << c.bg;
    EXPECT_EQ(screen().background(), c.wantBg)
        << "display " << c.colourDisplay << " mode " << c.screenMode << " " << c.fg << "/" << c.bg;
  }
}

// ---- lines, rows and frames ----

TEST_F(KitTest, ShowCentredRoundsHalvesToEven) {
  struct Case {
    int length, column;
  };
  // The column is half of what the text leaves of 80, at least 1. Length 45 gives 17.5, which goes
  // to 18, and 47 gives 16.5, which goes to 16; 79 gives 0.5, which goes to 0 and is then raised
  // to 1.
  const Case kCases[] = {{45, 18}, {47, 16}, {80, 1}, {79, 1}, {1, 40}, {3, 38}, {2, 39}};
  for (const Case& c : kCases) {
    screen().clear();
    kit->ShowCentred(std::string(static_cast<size_t>(c.length), 'A'), 7);
    EXPECT_EQ(Row(7), std::string(static_cast<size_t>(c.column - 1), ' ') +
                          std::string(static_cast<size_t>(c.length), 'A'))
        << "length " << c.length;
    // This holds for 80 characters too, where the cursor could have moved on to row 8.
    EXPECT_EQ(screen().cursorRow(), 7);
  }
}

TEST_F(KitTest, ShowCentredCutsALongTextAtTheRowEnd) {
  // Centring 85 characters would start left of the screen. The text starts in column 1 instead,
  // and the BCDEF is lost, not carried over to row 8.
  kit->ShowCentred(std::string(80, 'A') + "BCDEF", 7);
  EXPECT_EQ(Row(7), std::string(80, 'A'));
  EXPECT_EQ(Row(8), "");
}

TEST_F(KitTest, PrintingOffTheScreenDoesNothing) {
  // Rows run from 1 to 25 and columns from 1 to 80; the first three calls each start just outside
  // one edge.
  kit->PrintAt(0, 5, "above");
  kit->PrintAt(26, 5, "below");
  kit->PrintAt(3, 81, "right");
  kit->ShowCentred("gone", 30);
  // An empty screen reads as 25 bare line ends, one for each row.
  EXPECT_EQ(screen().snapshotText(), std::string(25, '\n'));
  kit->PrintAt(3, -1, "abcdef");  // starts off the left edge: the visible rest
  // The a falls on column -1 and the b on column 0, so the c is the first to show, in column 1.
  EXPECT_EQ(Row(3), "cdef");
}

TEST_F(KitTest, ClearRowsBlanksColumnsThreeToSeventyEightInTheCurrentColours) {
  FillScreen();
  // Set after the fill, so these colours on the cleared cells can only come from ClearRows.
  kit->SetTextColour(7, 1);
  kit->ClearRows(3, 4);
  for (int row : {3, 4}) {
    EXPECT_EQ(Row(row), "xx" + std::string(76, ' ') + "xx");
    EXPECT_TRUE(ColoursAre(row, 3, 76, 7, 1));
  }
  // Both row arguments are inclusive, and the neighbours on either side stay as they were.
  EXPECT_EQ(Row(2), std::string(80, 'x'));
  EXPECT_EQ(Row(5), std::string(80, 'x'));
}

TEST_F(KitTest, ClearRowBlanksColumnsOneToSeventyNineAndPlacesTheCursor) {
  FillScreen();
  // The second argument is the column for the cursor, not a last row as in ClearRows.
  kit->ClearRow(5, 10);
  EXPECT_EQ(Row(5), std::string(79, ' ') + "x");
  EXPECT_EQ(screen().cursorRow(), 5);
  EXPECT_EQ(screen().cursorCol(), 10);
}

TEST_F(KitTest, DrawSingleBoxDrawsCornersSidesAndABlankInside) {
  FillScreen();
  kit->SetTextColour(7, 4);
  // The corners are inclusive: columns 10 to 20 are 11 wide, two sides and 9 between them, with 9
  // columns left before the box and 60 after it.
  kit->DrawSingleBox(3, 10, 6, 20);
  const std::string x9(9, 'x'), x60(60, 'x');
  EXPECT_EQ(Row(2), std::string(80, 'x'));
  EXPECT_EQ(Row(3), x9 + "┌" + Rep("─", 9) + "┐" + x60);
  EXPECT_EQ(Row(4), x9 + "│" + std::string(9, ' ') + "│" + x60);
  EXPECT_EQ(Row(5), x9 + "│" + std::string(9, ' ') + "│" + x60);
  EXPECT_EQ(Row(6), x9 + "└" + Rep("─", 9) + "┘" + x60);
  EXPECT_EQ(Row(7), std::string(80, 'x'));
  for (int row = 3; row <= 6; ++row) EXPECT_TRUE(ColoursAre(row, 10, 11, 7, 4)) << row;
}

TEST_F(KitTest, DrawSingleBoxWithCornersTheWrongWayRoundDrawsNothing) {
  // The arguments are top row, left column, bottom row, right column; the first call swaps the
  // rows and the second the columns.
  kit->DrawSingleBox(6, 10, 3, 20);
  kit->DrawSingleBox(3, 20, 6, 10);
  EXPECT_EQ(screen().snapshotText(), std::string(25, '\n'));
}

TEST_F(KitTest, DrawScreenFrameDrawsDoubleAndSingleSeparators) {
  // The first three arguments are the rows of double separators, the last three those of single
  // ones, and a 0 draws none.
  kit->DrawScreenFrame(3, 0, 0, 20, 22, 0);
  const std::string side = " ║" + std::string(76, ' ') + "║";
  EXPECT_EQ(Row(1), " ╔" + Rep("═", 76) + "╗");
  EXPECT_EQ(Row(2), side);
  EXPECT_EQ(Row(3), " ╠" + Rep("═", 76) + "╣");
  EXPECT_EQ(Row(4), side);
  EXPECT_EQ(Row(19), side);
  EXPECT_EQ(Row(20), " ╟" + Rep("─", 76) + "╢");
  EXPECT_EQ(Row(21), side);
  EXPECT_EQ(Row(22), " ╟" + Rep("─", 76) + "╢");
  EXPECT_EQ(Row(24), side);
  EXPECT_EQ(Row(25), " ╚" + Rep("═", 76) + "╝");
  // Row 25 ends at column 79: nothing scrolled.
  EXPECT_EQ(Row(1), " ╔" + Rep("═", 76) + "╗");
}

TEST_F(KitTest, DrawScreenFrameDrawsTheSidesInsideAnythingBetweenThem) {
  FillScreen();
  // With all six rows at 0 only the outline is left.
  kit->DrawScreenFrame(0, 0, 0, 0, 0, 0);
  EXPECT_EQ(Row(10), "x║" + std::string(76, 'x') + "║x");
}

TEST_F(KitTest, ShowAnswerPromptDrawsAGreenBarAndItsText) {
  struct Case {
    int kind, textCol;
    std::string text;
  };
  const Case kCases[] = {
      {1, 3, "  <<< Answer prompt >>>  "},
      {0, 24, "  Use arrow keys to select mode and <ENTER> to execute "},
      {2, 24, "  Use arrow keys to select mode and <ENTER> to execute "},
  };
  // The screen is filled again each time, so a cell that the bar misses shows as an x.
  for (const Case& c : kCases) {
    FillScreen();
    kit->ShowAnswerPrompt(24, c.kind);
    const int textLen = static_cast<int>(c.text.size());
    EXPECT_EQ(Chars(24, 1, 2), "xx");
    EXPECT_EQ(Chars(24, 79, 2), "xx");
    EXPECT_EQ(Chars(24, c.textCol, textLen), c.text) << c.kind;
    EXPECT_TRUE(ColoursAre(24, c.textCol, textLen, 0, 7)) << c.kind;
    // The bar around the text is blank in 7 on 2.
    EXPECT_TRUE(ColoursAre(24, 3, c.textCol - 3, 7, 2)) << c.kind;
    // First column after the text. Kind 1 has 25 characters from column 3, so 51 columns of bar
    // follow from column 28. The other text has 55 from column 24 and ends in column 78, so
    // nothing follows and both checks below cover no cells.
    const int after = c.textCol + textLen;
    EXPECT_EQ(Chars(24, after, 79 - after), std::string(static_cast<size_t>(79 - after), ' '));
    EXPECT_TRUE(ColoursAre(24, after, 79 - after, 7, 2)) << c.kind;
    // The colours of the text stay set afterwards, so whoever prints next has to choose their own.
    EXPECT_EQ(screen().foreground(), 0);
    EXPECT_EQ(screen().background(), 7);
  }
}

TEST_F(KitTest, ShowAnswerPromptOnMonochromeIsNormalBarWithReverseText) {
  display.colourDisplay = 0;
  kit->ShowAnswerPrompt(24, 1);
  // The bar's 7 on 2 turns into 7 on 0 in monochrome, while the text's 0 on 7 is reverse already.
  EXPECT_TRUE(ColoursAre(24, 3, 25, 0, 7));
  EXPECT_TRUE(ColoursAre(24, 28, 51, 7, 0));
}

TEST_F(KitTest, ShowPaddedFieldPadsOrCutsTheText) {
  // The arguments are text, width, separator, tail, row and column. Width 5 pads AB with three
  // blanks, width 3 keeps ABC, and a negative width counts as 0, so only the separator and the
  // tail are printed.
  kit->ShowPaddedField("AB", 5, ":", "x", 3, 4);
  kit->ShowPaddedField("ABCDEFG", 3, "|", "", 4, 4);
  kit->ShowPaddedField("AB", -2, "m", "t", 5, 4);
  EXPECT_EQ(Row(3), "   AB   :x");
  EXPECT_EQ(Row(4), "   ABC|");
  EXPECT_EQ(Row(5), "   mt");
}

// ---- saved blocks and message windows ----

TEST_F(KitTest, SaveScreenBlockPutsTheCharactersBackInNormalColours) {
  FillScreen('o');
  kit->PrintAt(6, 12, "SAVED");
  const std::string before = screen().snapshotText();
  // The last argument is false to save and true to put back. Both rows come before both columns
  // here, unlike in DrawSingleBox.
  kit->SaveScreenBlock(5, 7, 10, 20, false);
  kit->SetTextColour(7, 4);
  kit->DrawSingleBox(5, 10, 7, 20);
  kit->SaveScreenBlock(5, 7, 10, 20, true);
  EXPECT_EQ(screen().snapshotText(), before);
  for (int row = 5; row <= 7; ++row) EXPECT_TRUE(ColoursAre(row, 10, 11, 7, 0)) << row;
  // The block is forgotten: a second restore changes nothing.
  kit->PrintAt(6, 12, "LATER");
  kit->SaveScreenBlock(5, 7, 10, 20, true);
  EXPECT_EQ(Chars(6, 12, 5), "LATER");
}

TEST_F(KitTest, ASecondSaveReplacesTheFirst) {
  FillScreen('1');
  kit->SaveScreenBlock(3, 3, 1, 5, false);
  kit->PrintAt(3, 1, "22222");
  // There is one saved block and no stack: this save holds the 2s and the 1s are gone, so two
  // windows open at once could not both be undone.
  kit->SaveScreenBlock(3, 3, 1, 5, false);
  kit->PrintAt(3, 1, "33333");
  kit->SaveScreenBlock(3, 3, 1, 5, true);
  EXPECT_EQ(Chars(3, 1, 5), "22222");
}

TEST_F(KitTest, SaveScreenBlockKeepsOnlyWhatIsOnTheScreen) {
  FillScreen('k');
  // Only rows 24 to 25 and columns 78 to 80 of this block exist. The ABC below covers the last
  // three cells of the screen, and they have to come back.
  kit->SaveScreenBlock(24, 30, 78, 90, false);
  kit->PrintAt(25, 78, "ABC");
  kit->SaveScreenBlock(24, 30, 78, 90, true);
  EXPECT_EQ(Row(25), std::string(80, 'k'));
  EXPECT_EQ(Row(1), std::string(80, 'k'));  // nothing scrolled
}

TEST_F(KitTest, ClearPageClearsOnePageWhileShowingAnother) {
  kit->PrintAt(2, 1, "page zero");
  // Page 2 gets a copy of the text first, or there would be nothing on it to clear.
  screen().copyPage(0, 2);
  kit->ClearPage(2, 0);
  EXPECT_EQ(screen().activePage(), 0);
  EXPECT_EQ(screen().visiblePage(), 0);
  EXPECT_EQ(Row(2), "page zero");
  // Page 2 has to be selected before it can be read; page 0 still holds its text.
  ASSERT_TRUE(screen().setPages(2, 0));
  EXPECT_EQ(Chars(2, 1, 4), "    ");
}

TEST_F(KitTest, ClearPageWithABadPageChangesNothing) {
  kit->PrintAt(2, 1, "page zero");
  kit->ClearPage(99, 0);
  // Page 0 could be cleared, but the page to show is bad. Both numbers must be checked before
  // anything is wiped.
  kit->ClearPage(0, 99);
  EXPECT_EQ(screen().activePage(), 0);
  EXPECT_EQ(Row(2), "page zero");
}

}  // namespace
}  // namespace vel::testing
