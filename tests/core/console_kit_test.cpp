// The console kit on the headless platform: what each routine leaves on the
// screen (characters and colours), the tones it sounds and the keys it takes.

#include "core/console_kit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/scratch_file.h"
#include "platform/exits.h"
#include "platform/frontend/headless/headless_platform.h"
#include "tests/support/program_fixture.h"

namespace vel::testing {
namespace {

std::string Rep(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

class KitTest : public HostFixture {
 protected:
  void SetUp() override { Start(); }

  // A fresh platform and kit, for cases that need other display settings.
  void Start() {
    kit.reset();
    StartHost();
    kit = std::make_unique<ConsoleKit>(host->platform(), display);
  }

  Screen& screen() { return host->screen(); }
  const std::vector<Tone>& tones() { return host->speaker().tones(); }

  /// The CP437 codes of `count` cells from (row, col) of the active page.
  std::string Chars(int row, int col, int count) {
    return ScreenCells(screen(), row, col, col + count - 1);
  }
  /// True when every cell of the span has these colours.
  bool ColoursAre(int row, int col, int count, int fg, int bg) {
    for (int c = col; c < col + count; ++c) {
      Cell cell = screen().cellAt(row, c);
      if (cell.fg != fg || cell.bg != bg) return false;
    }
    return true;
  }
  /// Fills rows 1-25 with a pattern so erasures and overwrites show.
  void FillScreen(char c = 'x') {
    screen().setColour(7, 0);
    for (int row = 1; row <= 25; ++row) {
      screen().locate(row, 1);
      screen().print(std::string(80, c));
    }
  }
  /// Runs `body` until the key script runs out; true when it did.
  template <class Body>
  bool RunsOutOfKeys(Body body) {
    return !RunScript("", body);
  }

  DisplaySettings display;
  std::unique_ptr<ConsoleKit> kit;
};

// ---- colours ----

TEST_F(KitTest, SetTextColourMapsPairsByDisplay) {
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
    display.colourDisplay = c.colourDisplay;
    display.screenMode = c.screenMode;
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
  const Case kCases[] = {{45, 18}, {47, 16}, {80, 1}, {79, 1}, {1, 40}, {3, 38}, {2, 39}};
  for (const Case& c : kCases) {
    screen().clear();
    kit->ShowCentred(std::string(static_cast<size_t>(c.length), 'A'), 7);
    EXPECT_EQ(Row(7), std::string(static_cast<size_t>(c.column - 1), ' ') +
                          std::string(static_cast<size_t>(c.length), 'A'))
        << "length " << c.length;
    EXPECT_EQ(screen().cursorRow(), 7);
  }
}

TEST_F(KitTest, ShowCentredCutsALongTextAtTheRowEnd) {
  kit->ShowCentred(std::string(80, 'A') + "BCDEF", 7);
  EXPECT_EQ(Row(7), std::string(80, 'A'));
  EXPECT_EQ(Row(8), "");
}

TEST_F(KitTest, PrintingOffTheScreenDoesNothing) {
  kit->PrintAt(0, 5, "above");
  kit->PrintAt(26, 5, "below");
  kit->PrintAt(3, 81, "right");
  kit->ShowCentred("gone", 30);
  EXPECT_EQ(screen().snapshotText(), std::string(25, '\n'));
  kit->PrintAt(3, -1, "abcdef");  // starts off the left edge: the visible rest
  EXPECT_EQ(Row(3), "cdef");
}

TEST_F(KitTest, ClearRowsBlanksColumnsThreeToSeventyEightInTheCurrentColours) {
  FillScreen();
  kit->SetTextColour(7, 1);
  kit->ClearRows(3, 4);
  for (int row : {3, 4}) {
    EXPECT_EQ(Row(row), "xx" + std::string(76, ' ') + "xx");
    EXPECT_TRUE(ColoursAre(row, 3, 76, 7, 1));
  }
  EXPECT_EQ(Row(2), std::string(80, 'x'));
  EXPECT_EQ(Row(5), std::string(80, 'x'));
}

TEST_F(KitTest, ClearRowBlanksColumnsOneToSeventyNineAndPlacesTheCursor) {
  FillScreen();
  kit->ClearRow(5, 10);
  EXPECT_EQ(Row(5), std::string(79, ' ') + "x");
  EXPECT_EQ(screen().cursorRow(), 5);
  EXPECT_EQ(screen().cursorCol(), 10);
}

TEST_F(KitTest, DrawSingleBoxDrawsCornersSidesAndABlankInside) {
  FillScreen();
  kit->SetTextColour(7, 4);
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
  kit->DrawSingleBox(6, 10, 3, 20);
  kit->DrawSingleBox(3, 20, 6, 10);
  EXPECT_EQ(screen().snapshotText(), std::string(25, '\n'));
}

TEST_F(KitTest, DrawScreenFrameDrawsDoubleAndSingleSeparators) {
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
    const int after = c.textCol + textLen;
    EXPECT_EQ(Chars(24, after, 79 - after), std::string(static_cast<size_t>(79 - after), ' '));
    EXPECT_TRUE(ColoursAre(24, after, 79 - after, 7, 2)) << c.kind;
    EXPECT_EQ(screen().foreground(), 0);
    EXPECT_EQ(screen().background(), 7);
  }
}

TEST_F(KitTest, ShowAnswerPromptOnMonochromeIsNormalBarWithReverseText) {
  display.colourDisplay = 0;
  kit->ShowAnswerPrompt(24, 1);
  EXPECT_TRUE(ColoursAre(24, 3, 25, 0, 7));
  EXPECT_TRUE(ColoursAre(24, 28, 51, 7, 0));
}

TEST_F(KitTest, ShowPaddedFieldPadsOrCutsTheText) {
  kit->ShowPaddedField("AB", 5, ":", "x", 3, 4);
  kit->ShowPaddedField("ABCDEFG", 3, "|", "", 4, 4);
  kit->ShowPaddedField("AB", -2, "m", "t", 5, 4);
  EXPECT_EQ(Row(3), "   AB   :x");
  EXPECT_EQ(Row(4), "   ABC|");
  EXPECT_EQ(Row(5), "   mt");
}

// ---- keys ----

TEST_F(KitTest, ReadKeyGivesOneByteAndLeavesAScanCodeForTheNextRead) {
  host->keys("Enter Esc \"a\" F1 Up");
  EXPECT_EQ(kit->ReadKey(), "\r");
  EXPECT_EQ(kit->ReadKey(), "\x1b");
  EXPECT_EQ(kit->ReadKey(), "a");
  EXPECT_EQ(kit->ReadKey(), std::string(1, '\0'));
  EXPECT_EQ(kit->ReadKey(), ";");  // 59
  kit->WaitForKey();
  EXPECT_EQ(kit->ReadKey(), "H");  // Up's 72 is still there
  EXPECT_THROW(kit->ReadKey(), ScriptExhausted);
}

// ---- the one-line editor ----

class EditorTest : public KitTest {
 protected:
  std::string Edit(const std::string& keys, int maxLen = 8) {
    host->keys(keys);
    screen().locate(kRow, kCol);
    return kit->EditTextLine(maxLen, 14, 1, extKey);
  }
  static constexpr int kRow = 10;
  static constexpr int kCol = 20;
  int extKey = -1;
};

TEST_F(EditorTest, FinishesByItselfWhenTheFieldIsFull) {
  EXPECT_EQ(Edit("\"ABCDEFGHIJ\""), "ABCDEFGH");
  EXPECT_EQ(extKey, 0);
  EXPECT_EQ(Row(kRow), std::string(kCol - 1, ' ') + "ABCDEFGH");  // no mark past the field
  EXPECT_TRUE(ColoursAre(kRow, kCol, 8, 14, 1));
  EXPECT_EQ(screen().cursorCol(), kCol + 8);
  EXPECT_EQ(kit->ReadKey(), "I");  // the keys after the field stay
}

TEST_F(EditorTest, ShowsABlinkingMarkAfterTheTypedText) {
  EXPECT_TRUE(RunsOutOfKeys([&] { Edit("\"ab\""); }));
  EXPECT_EQ(Chars(kRow, kCol, 3), "ab_");
  EXPECT_TRUE(ColoursAre(kRow, kCol, 2, 14, 1));
  EXPECT_EQ(screen().cellAt(kRow, kCol + 2).fg, 14 + 16);
  EXPECT_EQ(screen().cellAt(kRow, kCol + 2).bg, 1);
}

TEST_F(EditorTest, EnterReturnsTheTextPrintedAtTheFieldStart) {
  EXPECT_EQ(Edit("\"ab\" Enter"), "ab");
  EXPECT_EQ(extKey, 0);
  EXPECT_EQ(Row(kRow), std::string(kCol - 1, ' ') + "ab");
  EXPECT_EQ(screen().cursorCol(), kCol + 2);
}

TEST_F(EditorTest, BackspaceDropsTheLastCharacterAndMovesTheMark) {
  EXPECT_TRUE(RunsOutOfKeys([&] { Edit("\"abc\" Backspace"); }));
  EXPECT_EQ(Chars(kRow, kCol, 4), "ab_ ");
  EXPECT_EQ(screen().cellAt(kRow, kCol + 2).fg, 14 + 16);
}

TEST_F(EditorTest, BackspaceThenTypingReplacesTheCharacter) {
  EXPECT_EQ(Edit("\"abc\" Backspace \"d\" Enter"), "abd");
  EXPECT_TRUE(tones().empty());
}

TEST_F(EditorTest, BackspaceAtTheFieldStartOnlyBeeps) {
  EXPECT_EQ(Edit("Backspace \"a\" Backspace Backspace Enter"), "");
  EXPECT_EQ(tones(), (std::vector<Tone>{{60, 1}, {60, 1}}));
}

TEST_F(EditorTest, EscReturnsTheEscapeCharacterPrintedAtTheFieldStart) {
  EXPECT_EQ(Edit("\"abc\" Esc"), "\x1b");
  EXPECT_EQ(extKey, 0);
  EXPECT_EQ(Chars(kRow, kCol, 4), "\x1b   ");
}

TEST_F(EditorTest, AnExtendedKeyReturnsNothingAndErasesTheField) {
  struct Case {
    const char* key;
    int code;
  };
  const Case kCases[] = {{"Up", 72}, {"Down", 80}, {"Left", 75}, {"Right", 77},
                         {"F1", 59}, {"PgUp", 73}, {"PgDn", 81}, {"Del", 83}};
  for (const Case& c : kCases) {
    FillScreen();
    EXPECT_EQ(Edit(std::string("\"abc\" ") + c.key), "") << c.key;
    EXPECT_EQ(extKey, c.code) << c.key;
    EXPECT_EQ(Chars(kRow, kCol - 1, 10), "x" + std::string(8, ' ') + "x") << c.key;
    EXPECT_EQ(screen().cursorRow(), kRow);
    EXPECT_EQ(screen().cursorCol(), kCol);
  }
}

TEST_F(EditorTest, ControlCharactersAreIgnored) {
  EXPECT_EQ(Edit("Tab \"a\" Ctrl+Enter \"b\" Enter"), "ab");
}

TEST_F(EditorTest, LettersOfCodePage437AreTypedAndShown) {
  // été.K72 and ß as the terminal hands them over: one CP437 key each.
  EXPECT_EQ(Edit("\"\xc3\xa9t\xc3\xa9.K72\" Enter"), "\x82t\x82.K72");
  EXPECT_EQ(Chars(kRow, kCol, 7), "\x82t\x82.K72");
  EXPECT_EQ(Row(kRow), std::string(kCol - 1, ' ') + "\xc3\xa9t\xc3\xa9.K72");
  EXPECT_EQ(Edit("\"\xc3\x9f\xe2\x96\x91\" Backspace Enter"), "\xe1");
}

TEST_F(EditorTest, AFieldWithNoLengthTakesOneCharacter) {
  EXPECT_EQ(Edit("\"x\"", 0), "x");
  EXPECT_EQ(Edit("\"z\"", -3), "z");
}

TEST_F(EditorTest, AFieldAtTheRowEndNeverWrapsIntoTheNextRow) {
  host->keys("\"abcde\"");
  screen().locate(kRow, 78);
  EXPECT_EQ(kit->EditTextLine(5, 7, 0, extKey), "abcde");
  EXPECT_EQ(Row(kRow), std::string(77, ' ') + "abc");
  EXPECT_EQ(Row(kRow + 1), "");
}

TEST_F(EditorTest, ForegroundEditorStartsOneColumnRightWithASteadyMark) {
  screen().setColour(3, 5);
  host->keys("\"ab\"");
  screen().locate(kRow, kCol);
  EXPECT_TRUE(RunsOutOfKeys([&] { kit->EditTextLineFg(8, 7, extKey); }));
  EXPECT_EQ(Chars(kRow, kCol, 4), " ab_");
  EXPECT_TRUE(ColoursAre(kRow, kCol + 1, 3, 7, 5));  // background kept, no blink
}

TEST_F(EditorTest, ForegroundEditorReturnsLikeTheOther) {
  host->keys("\"ab\" Backspace \"c\" Enter \"xyz\" Up");
  screen().locate(kRow, kCol);
  EXPECT_EQ(kit->EditTextLineFg(8, 7, extKey), "ac");
  EXPECT_EQ(extKey, 0);
  EXPECT_EQ(Row(kRow), std::string(kCol, ' ') + "ac");
  EXPECT_EQ(kit->EditTextLineFg(8, 7, extKey), "");
  EXPECT_EQ(extKey, 72);
}

TEST_F(EditorTest, ForegroundEditorInCgaLeavesTheColours) {
  display.screenMode = 2;
  screen().setColour(3, 5);
  host->keys("\"ab\" Enter");
  screen().locate(kRow, kCol);
  EXPECT_EQ(kit->EditTextLineFg(8, 7, extKey), "ab");
  EXPECT_TRUE(ColoursAre(kRow, kCol + 1, 2, 3, 5));
}

// ---- menu highlight ----

class MenuTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    labels.push_back("");
    for (int i = 1; i <= 16; ++i)
      labels.push_back("Item " + std::to_string(i) + (i < 10 ? " " : ""));
  }
  static int RowOf(int item) { return kFirstRow + (item - 1) % 8; }
  static int ColOf(int item) { return item <= 8 ? kFirstCol : kSecondCol; }
  void Move(int key, int& item, int& row, int& col, int secondCol = kSecondCol) {
    kit->MoveMenuHighlight(key, item, row, col, 8, kFirstRow, kFirstCol, secondCol, labels, 7, 1);
  }
  static constexpr int kFirstRow = 14;
  static constexpr int kFirstCol = 8;
  static constexpr int kSecondCol = 48;
  std::vector<std::string> labels;
};

TEST_F(MenuTest, ArrowsMoveAndWrapOnATwoByEightMenu) {
  struct Case {
    int key, from, to;
  };
  const Case kCases[] = {
      {scan::kUp, 1, 16},    {scan::kUp, 9, 8},    {scan::kUp, 12, 11},   {scan::kDown, 8, 9},
      {scan::kDown, 16, 1},  {scan::kDown, 3, 4},  {scan::kRight, 16, 1}, {scan::kRight, 3, 11},
      {scan::kRight, 11, 4}, {scan::kLeft, 1, 16}, {scan::kLeft, 11, 3},  {scan::kLeft, 4, 11},
      {scan::kF1, 5, 5},
  };
  for (const Case& c : kCases) {
    int item = c.from, row = RowOf(c.from), col = ColOf(c.from);
    Move(c.key, item, row, col);
    EXPECT_EQ(item, c.to) << "key " << c.key << " from " << c.from;
    EXPECT_EQ(row, RowOf(c.to)) << "key " << c.key << " from " << c.from;
    EXPECT_EQ(col, ColOf(c.to)) << "key " << c.key << " from " << c.from;
  }
}

TEST_F(MenuTest, TheOldItemIsRedrawnPlainAndTheNewOneReversed) {
  int item = 1, row = RowOf(1), col = ColOf(1);
  Move(scan::kUp, item, row, col);
  EXPECT_EQ(Chars(14, 8, 7), "Item 1 ");
  EXPECT_TRUE(ColoursAre(14, 8, 7, 7, 1));
  EXPECT_EQ(Chars(21, 48, 7), "Item 16");
  EXPECT_TRUE(ColoursAre(21, 48, 7, 1, 7));
  EXPECT_EQ(screen().foreground(), 7);
  EXPECT_EQ(screen().background(), 1);
}

TEST_F(MenuTest, OneColumnWrapsUpAndDownAndIgnoresLeftAndRight) {
  int item = 1, row = RowOf(1), col = kFirstCol;
  Move(scan::kUp, item, row, col, 0);
  EXPECT_EQ(item, 8);
  EXPECT_EQ(row, 21);
  EXPECT_EQ(col, kFirstCol);
  Move(scan::kDown, item, row, col, 0);
  EXPECT_EQ(item, 1);
  EXPECT_EQ(row, 14);
  screen().clear();
  for (int key : {scan::kLeft, scan::kRight}) {
    Move(key, item, row, col, 0);
    EXPECT_EQ(item, 1);
    EXPECT_EQ(col, kFirstCol);
  }
  EXPECT_EQ(screen().snapshotText(), std::string(25, '\n'));  // nothing drawn
}

TEST_F(MenuTest, MissingLabelsPrintNothing) {
  labels.resize(5);
  int item = 1, row = RowOf(1), col = ColOf(1);
  Move(scan::kUp, item, row, col);
  EXPECT_EQ(item, 16);
  EXPECT_EQ(Chars(14, 8, 6), "Item 1");
  EXPECT_EQ(Row(21), "");
}

TEST_F(MenuTest, RunMenuMovesWithTheArrowsAndAnswersTheItemOnEnter) {
  const MenuGrid grid{kFirstRow, kFirstCol, kSecondCol, 8, &labels, 7, 1};
  MenuHighlight at = MenuHighlight::First(grid);
  std::vector<int> moves;
  host->keys("Down Right \"x\" F1 Home Enter");
  EXPECT_EQ(kit->RunMenu(grid, at, {}, [&moves](int item) { moves.push_back(item); }), 10);
  EXPECT_EQ(moves, (std::vector<int>{2, 10}));  // plain and other extended keys move nothing
  EXPECT_EQ(at.row, RowOf(10));
  EXPECT_EQ(at.col, kSecondCol);
  EXPECT_TRUE(ColoursAre(RowOf(10), kSecondCol, 7, 1, 7));
}

TEST_F(MenuTest, RunMenuOffersEveryKeyToItsHandlerFirst) {
  const MenuGrid grid{kFirstRow, kFirstCol, 0, 8, &labels};
  MenuHighlight at = MenuHighlight::First(grid);
  std::vector<std::string> seen;
  auto onKey = [&seen](const std::string& key) {
    seen.push_back(key);
    if (IsEsc(key)) return MenuKey::kLeave;
    return IsEnter(key) || key == ExtendedKey(scan::kUp) ? MenuKey::kTaken : MenuKey::kPass;
  };
  host->keys("Up Enter Down Esc Enter");
  EXPECT_EQ(kit->RunMenu(grid, at, onKey), 0);
  EXPECT_EQ(seen.size(), 4u);  // the last Enter is left unread
  EXPECT_EQ(at.item, 2);       // only the passed Down moved
}

// ---- value pairs ----

TEST_F(KitTest, SplitValuePairAcceptsOrRejects) {
  const char* kComma = "BAD INPUT! Type two values separated by comma, any key to continue...";
  const char* kOrder = "BAD INPUT! First value has to be smaller, any key to continue...";
  struct Case {
    const char* input;
    bool ascending;
    const char* pair;
    const char* first;
    const char* message;  // nullptr: accepted
  };
  const Case kCases[] = {
      {"3,1", true, "N", "3", kOrder},   {"2,2", true, "N", "2", kOrder},
      {"1,3", true, "3", "1", nullptr},  {"9,10", true, "10", "9", nullptr},
      {"3,1", false, "1", "3", nullptr}, {"1,2,3", true, "2,3", "1", nullptr},
      {",3", true, "N", "-", kComma},    {"3,", true, "N", "-", kComma},
      {"3", true, "N", "-", kComma},     {"", false, "N", "-", kComma},
  };
  for (const Case& c : kCases) {
    Start();
    host->keys("Space");
    std::string pair = c.input, first = "-";
    kit->SplitValuePair(pair, first, 22, c.ascending);
    EXPECT_EQ(pair, c.pair) << c.input;
    EXPECT_EQ(first, c.first) << c.input;
    if (c.message) {
      EXPECT_EQ(tones().size(), 1u) << c.input;
      EXPECT_EQ(Row(22),
                std::string(static_cast<size_t>(
                                ConsoleKit::CentredColumn(std::string_view(c.message).size()) - 1),
                            ' ') +
                    c.message)
          << c.input;
      EXPECT_THROW(kit->ReadKey(), ScriptExhausted) << "the key was taken: " << c.input;
    } else {
      EXPECT_TRUE(tones().empty()) << c.input;
      EXPECT_EQ(Row(22), "") << c.input;
      EXPECT_EQ(kit->ReadKey(), " ") << "no key taken: " << c.input;
    }
  }
}

TEST_F(KitTest, SplitValuePairWithoutAMessageRowNeitherBeepsNorWaits) {
  for (int row : {0, 26}) {
    std::string pair = "5", first;
    kit->SplitValuePair(pair, first, row, true);  // a wait would run out of keys
    EXPECT_EQ(pair, "N");
  }
  EXPECT_TRUE(tones().empty());
}

TEST_F(KitTest, LoggerSplitValuePairHasItsOwnMessageAndNoOrderCheck) {
  std::string pair = "3,1", first;
  kit->SplitValuePair(pair, first, 22);
  EXPECT_EQ(pair, "1");
  EXPECT_EQ(first, "3");
  host->keys("Space");
  pair = "31";
  kit->SplitValuePair(pair, first, 22);
  EXPECT_EQ(pair, "N");
  EXPECT_NE(Row(22).find("BAD INPUT !  Type two values separated by comma, any key to continue..."),
            std::string::npos);
}

// ---- file names and formats ----

TEST(AddDefaultExtensionTest, AddsKeepsOrRemoves) {
  struct Case {
    const char* name;
    const char* want;
  };
  const Case kCases[] = {
      {"DATA", "DATA.DAT"},
      {"DATA.", "DATA"},
      {"DATA.K72", "DATA.K72"},
      {"A.B.C", "A.B.C"},
      {"C:\\MY.DIR\\DATA", "C:\\MY.DIR\\DATA.DAT"},
      {"..\\DATA", "..\\DATA.DAT"},
      {"sub/x.y/DATA.", "sub/x.y/DATA"},
  };
  for (const Case& c : kCases) {
    std::string name = c.name;
    ConsoleKit::AddDefaultExtension(name, "DAT");
    EXPECT_EQ(name, c.want) << c.name;
  }
}

class FileNameTest : public KitTest {
 protected:
  Status Ask(const std::string& keys, char kind = 'S') {
    host->keys(keys);
    return kit->AskNewFileName(name, kind, action);
  }
  std::string name = "old";
  char action = '?';
};

TEST_F(FileNameTest, ShowsTheHintForTheKind) {
  struct Case {
    char kind;
    const char* hint;
  };
  const Case kCases[] = {
      {'S', "Unless otherwise specified the default extension name is .DAT"},
      {'G', "Unless otherwise specified the default extension name is .XYZ"},
      {'A', ""},
  };
  const std::string prompt = "Enter name for file to be created (<Esc> to exit) :";
  for (const Case& c : kCases) {
    Start();
    FillScreen();
    EXPECT_TRUE(RunsOutOfKeys([&] { Ask("", c.kind); }));
    // Rows 20-21 are cleared in columns 3-78 and the hint centred on row 20.
    std::string hintRow = "xx" + std::string(76, ' ') + "xx";
    const std::string hint = c.hint;
    if (!hint.empty())
      hintRow.replace(9, hint.size(), hint);  // 61 characters: 9.5 goes to column 10
    EXPECT_EQ(Row(20), hintRow) << c.kind;
    const int promptCol = 14;  // 51 characters: (80 - 51) / 2 = 14.5 goes to 14
    EXPECT_EQ(Chars(21, promptCol, static_cast<int>(prompt.size()) + 1), prompt + "_") << c.kind;
    EXPECT_TRUE(ColoursAre(21, promptCol, static_cast<int>(prompt.size()), 15, 0));
  }
}

TEST_F(FileNameTest, ANewFileGetsTheExtensionAndIsOverwritten) {
  EXPECT_TRUE(Ask("\"line1\" Enter").ok());
  EXPECT_EQ(name, "LINE1.DAT");
  EXPECT_EQ(action, 'O');
  EXPECT_TRUE(tones().empty());
  EXPECT_EQ(Row(20), "");
  EXPECT_EQ(Row(21), "");
}

TEST_F(FileNameTest, KindAAddsNoExtension) {
  EXPECT_TRUE(Ask("\"plain\" Enter", 'A').ok());
  EXPECT_EQ(name, "PLAIN");
}

TEST_F(FileNameTest, AFileOfThreeBytesIsOverwrittenWithoutAsking) {
  dir.write("SMALL.XYZ", "abc");
  EXPECT_TRUE(Ask("\"small\" Enter", 'G').ok());
  EXPECT_EQ(name, "SMALL.XYZ");
  EXPECT_EQ(action, 'O');
  EXPECT_TRUE(tones().empty());
  EXPECT_EQ(dir.read("SMALL.XYZ"), "abc");
}

// A running copy keeps points in its scratch file; the dialogue refuses it
// by any spelling, says why and asks again.
TEST_F(FileNameTest, AScratchFileARunningCopyHoldsIsRefused) {
  auto copy = ScratchFile::Open(dir.str());
  ASSERT_TRUE(copy.ok());
  ASSERT_TRUE((*copy)->Write(1, ScratchRecord{7}).ok());
  EXPECT_TRUE(RunsOutOfKeys([&] { Ask("\"vel72krt.tmp\"", 'A'); }));
  const std::string screen = host->screen().snapshotText();
  EXPECT_NE(screen.find("VEL72KRT.TMP holds the entered data,"), std::string::npos) << screen;
  EXPECT_NE(screen.find("choose another name for the file"), std::string::npos);
  // Twelve characters end the name at once; the window goes with a key and
  // the name is asked again.
  EXPECT_TRUE(Ask("\"vel72krt.tmp\" x \"OTHER\" Enter", 'A').ok());
  EXPECT_EQ(name, "OTHER");
  ScratchRecord back{};
  ASSERT_TRUE((*copy)->Read(1, back).ok());
  EXPECT_EQ(back, ScratchRecord{7});
}

TEST_F(FileNameTest, ALongerFileAsksWhatToDo) {
  dir.write("BIG.DAT", "abcd");
  EXPECT_TRUE(RunsOutOfKeys([&] { Ask("\"big\" Enter"); }));
  EXPECT_EQ(tones(), (std::vector<Tone>{{200, 2}, {260, 3}}));
  EXPECT_NE(Row(20).find("**** This file already exist on the disk ****"), std::string::npos);
  EXPECT_NE(Row(21).find("(A)ppend, (O)verwrite or (C)hange (default is C):"), std::string::npos);
  EXPECT_EQ(dir.read("BIG.DAT"), "abcd");
}

TEST_F(FileNameTest, TheAnswerToAnExistingFile) {
  struct Case {
    const char* keys;
    const char* name;
    char action;
  };
  const Case kCases[] = {
      {"\"big\" Enter a", "BIG.DAT", 'A'},
      {"\"big\" Enter O", "BIG.DAT", 'O'},
      {"\"big\" Enter x \"new\" Enter", "NEW.DAT", 'O'},
      {"\"big\" Enter Enter \"big\" Enter o", "BIG.DAT", 'O'},
      // An arrow is a change too, and its scan code is not typed into the name.
      {"\"big\" Enter Up \"n\" Enter", "N.DAT", 'O'},
  };
  dir.write("BIG.DAT", "abcd");
  for (const Case& c : kCases) {
    Start();
    EXPECT_TRUE(Ask(c.keys).ok()) << c.keys;
    EXPECT_EQ(name, c.name) << c.keys;
    EXPECT_EQ(action, c.action) << c.keys;
    EXPECT_EQ(Row(20), "") << c.keys;
    EXPECT_EQ(Row(21), "") << c.keys;
  }
}

TEST_F(FileNameTest, EscLeavesWithAnEmptyName) {
  FillScreen();
  EXPECT_TRUE(Ask("\"abc\" Esc").ok());
  EXPECT_EQ(name, "");
  EXPECT_EQ(action, '?');
  EXPECT_EQ(Row(20), "xx" + std::string(76, ' ') + "xx");
  EXPECT_EQ(Row(21), "xx" + std::string(76, ' ') + "xx");
}

TEST_F(FileNameTest, AnEmptyNameBeepsAndAsksAgain) {
  EXPECT_TRUE(Ask("Enter \"b\" Enter").ok());
  EXPECT_EQ(tones(), (std::vector<Tone>{{100, 0.5}}));
  EXPECT_EQ(name, "B.DAT");
}

TEST_F(FileNameTest, AnExtendedKeyWhileTypingStartsTheNameAfresh) {
  EXPECT_TRUE(Ask("F1 \"x\" Down \"c\" Enter").ok());
  EXPECT_EQ(name, "C.DAT");
}

TEST_F(FileNameTest, AFileThatCannotBeOpenedComesBackAsItsCode) {
  const Status status = Ask("\"nodir\\\\x\" Enter");
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(name, "NODIR\\X.DAT");
}

TEST_F(KitTest, AskContourFormatTakesALetterOrEnter) {
  struct Case {
    const char* keys;
    char format;
    size_t beeps;
  };
  const Case kCases[] = {
      {"g", 'G', 0},
      {"S", 'S', 0},
      {"a", 'A', 0},
      {"Enter", 'A', 0},
      {"x 1 g", 'G', 2},
      // Home and Del are no answers (their scan codes are those of G and S).
      {"Home Del s", 'S', 2},
  };
  for (const Case& c : kCases) {
    Start();
    host->keys(c.keys);
    EXPECT_EQ(kit->AskContourFormat(), c.format) << c.keys;
    EXPECT_EQ(tones(), std::vector<Tone>(c.beeps, Tone{100, 0.5})) << c.keys;
    EXPECT_EQ(Row(19), "") << c.keys;
    EXPECT_EQ(Row(20), "") << c.keys;
  }
}

TEST_F(KitTest, AskContourFormatShowsItsQuestion) {
  EXPECT_TRUE(RunsOutOfKeys([&] { kit->AskContourFormat(); }));
  const std::string question =
      "(A)SCII generic XYZ file, (S)urfer, (G)eosoft format (default is A):";
  EXPECT_EQ(Row(20),
            std::string(static_cast<size_t>(ConsoleKit::CentredColumn(question.size()) - 1), ' ') +
                question);
}

// ---- saved blocks and message windows ----

TEST_F(KitTest, SaveScreenBlockPutsTheCharactersBackInNormalColours) {
  FillScreen('o');
  kit->PrintAt(6, 12, "SAVED");
  const std::string before = screen().snapshotText();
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
  kit->SaveScreenBlock(3, 3, 1, 5, false);
  kit->PrintAt(3, 1, "33333");
  kit->SaveScreenBlock(3, 3, 1, 5, true);
  EXPECT_EQ(Chars(3, 1, 5), "22222");
}

TEST_F(KitTest, SaveScreenBlockKeepsOnlyWhatIsOnTheScreen) {
  FillScreen('k');
  kit->SaveScreenBlock(24, 30, 78, 90, false);
  kit->PrintAt(25, 78, "ABC");
  kit->SaveScreenBlock(24, 30, 78, 90, true);
  EXPECT_EQ(Row(25), std::string(80, 'k'));
  EXPECT_EQ(Row(1), std::string(80, 'k'));  // nothing scrolled
}

class MessageBoxTest : public KitTest {
 protected:
  static constexpr int kLeft = 10;
  static constexpr int kTop = 15;
};

TEST_F(MessageBoxTest, DrawsAWhiteOnRedWindowAndBeeps) {
  FillScreen();
  host->keys("");
  EXPECT_TRUE(
      RunsOutOfKeys([&] { kit->ShowMessageBox(2, "First line of two", "Second", kLeft, kTop); }));
  EXPECT_EQ(tones(), (std::vector<Tone>{{120, 2}, {100, 2}}));
  // Rows 15 to 21, columns 10 to 70.
  const std::string x9(9, 'x'), x10(10, 'x');
  EXPECT_EQ(Row(14), std::string(80, 'x'));
  EXPECT_EQ(Row(15), x9 + "┌" + Rep("─", 59) + "┐" + x10);
  EXPECT_EQ(Row(16), x9 + "│" + std::string(59, ' ') + "│" + x10);
  EXPECT_EQ(Row(21), x9 + "└" + Rep("─", 59) + "┘" + x10);
  EXPECT_EQ(Row(22), std::string(80, 'x'));
  for (int row = 15; row <= 21; ++row) EXPECT_TRUE(ColoursAre(row, kLeft, 61, 7, 4)) << row;
  struct Line {
    int row;
    std::string text;
  };
  for (const Line& line :
       {Line{17, "First line of two"}, Line{18, "Second"}, Line{19, "any key to continue..."}}) {
    const int col = ConsoleKit::CentredColumn(line.text.size());
    const int len = static_cast<int>(line.text.size());
    EXPECT_EQ(Chars(line.row, kLeft, col - kLeft + len + 1),
              "\xB3" + std::string(static_cast<size_t>(col - kLeft - 1), ' ') + line.text + " ");
  }
}

TEST_F(MessageBoxTest, OneLineWindowIsOneRowShorter) {
  EXPECT_TRUE(
      RunsOutOfKeys([&] { kit->ShowMessageBox(1, "Only line", "not shown", kLeft, kTop); }));
  EXPECT_EQ(Chars(20, kLeft, 1), "\xC0");
  EXPECT_NE(Row(17).find("Only line"), std::string::npos);
  EXPECT_NE(Row(18).find("any key to continue..."), std::string::npos);
  EXPECT_EQ(screen().snapshotText().find("not shown"), std::string::npos);
}

TEST_F(MessageBoxTest, AKeyPutsTheCharactersBackInNormalColours) {
  FillScreen('o');
  screen().setColour(14, 1);
  kit->PrintAt(17, 20, "under the window");
  const std::string before = screen().snapshotText();
  host->keys("Space");
  kit->ShowMessageBox(2, "Message", "More", kLeft, kTop);
  EXPECT_EQ(screen().snapshotText(), before);
  for (int row = 15; row <= 21; ++row) EXPECT_TRUE(ColoursAre(row, kLeft, 61, 7, 0)) << row;
  EXPECT_TRUE(ColoursAre(14, 1, 80, 7, 0));
}

TEST_F(MessageBoxTest, AnExtendedKeyIsTakenWhole) {
  host->keys("F1 \"z\"");
  kit->ShowMessageBox(1, "Message", "", kLeft, kTop);
  EXPECT_EQ(kit->ReadKey(), "z");
}

TEST_F(MessageBoxTest, PagedWindowIsDrawnOnACopyAndThatPageIsClearedAfter) {
  kit->PrintAt(3, 5, "base page text");
  EXPECT_TRUE(RunsOutOfKeys([&] { kit->ShowMessageBoxPaged(1, 0, 1, "Paged", "", kLeft, kTop); }));
  EXPECT_EQ(tones(), (std::vector<Tone>{{120, 2}, {100, 2}}));
  EXPECT_EQ(screen().activePage(), 1);
  EXPECT_EQ(screen().visiblePage(), 1);
  EXPECT_EQ(Row(3), "    base page text");
  EXPECT_NE(Row(17).find("Paged"), std::string::npos);
  EXPECT_EQ(Chars(15, kLeft, 1), "\xDA");

  host->keys("Space");
  kit->ShowMessageBoxPaged(1, 0, 1, "Paged", "", kLeft, kTop);
  EXPECT_EQ(screen().activePage(), 0);
  EXPECT_EQ(screen().visiblePage(), 0);
  EXPECT_EQ(Row(3), "    base page text");
  EXPECT_EQ(Row(15), "");  // the base page never had the window
  ASSERT_TRUE(screen().setPages(1, 0));
  EXPECT_EQ(Chars(3, 5, 4), "    ");  // the window's page is cleared
  EXPECT_EQ(Chars(15, kLeft, 1), " ");
  EXPECT_EQ(screen().cellAt(15, kLeft).bg, 0);
}

TEST_F(MessageBoxTest, PagedWindowWithoutTwoPagesSavesTheCharacters) {
  FillScreen();
  const std::string before = screen().snapshotText();
  for (auto [base, box] : {std::pair{0, 0}, std::pair{0, 99}, std::pair{-1, 1}}) {
    host->keys("Space");
    kit->ShowMessageBoxPaged(1, base, box, "Fallback", "", kLeft, kTop);
    EXPECT_EQ(screen().snapshotText(), before) << base << "," << box;
    EXPECT_EQ(screen().activePage(), 0);
    EXPECT_EQ(screen().visiblePage(), 0);
  }
}

TEST_F(KitTest, ClearPageClearsOnePageWhileShowingAnother) {
  kit->PrintAt(2, 1, "page zero");
  screen().copyPage(0, 2);
  kit->ClearPage(2, 0);
  EXPECT_EQ(screen().activePage(), 0);
  EXPECT_EQ(screen().visiblePage(), 0);
  EXPECT_EQ(Row(2), "page zero");
  ASSERT_TRUE(screen().setPages(2, 0));
  EXPECT_EQ(Chars(2, 1, 4), "    ");
}

TEST_F(KitTest, ClearPageWithABadPageChangesNothing) {
  kit->PrintAt(2, 1, "page zero");
  kit->ClearPage(99, 0);
  kit->ClearPage(0, 99);
  EXPECT_EQ(screen().activePage(), 0);
  EXPECT_EQ(Row(2), "page zero");
}

}  // namespace
}  // namespace vel::testing
