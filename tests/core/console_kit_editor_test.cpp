// The console kit's keys and one-line editors: what they show and return.

#include "core/console_kit.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/core/console_kit_fixture.h"

namespace vel::testing {
namespace {

// ---- keys ----

TEST_F(KitTest, ReadKeyGivesOneByteAndLeavesAScanCodeForTheNextRead) {
  // Enter, Esc and the letter give one byte each, while F1 and Up give two: a zero, then the scan
  // code.
  host->keys("Enter Esc \"a\" F1 Up");
  EXPECT_EQ(kit->ReadKey(), "\r");
  EXPECT_EQ(kit->ReadKey(), "\x1b");
  EXPECT_EQ(kit->ReadKey(), "a");
  EXPECT_EQ(kit->ReadKey(), std::string(1, '\0'));
  EXPECT_EQ(kit->ReadKey(), ";");  // 59
  // Takes a single byte, the zero that begins Up, so the scan code 72, which is the letter H, is
  // left for the next read.
  kit->WaitForKey();
  EXPECT_EQ(kit->ReadKey(), "H");  // Up's 72 is still there
  EXPECT_THROW(kit->ReadKey(), ScriptExhausted);
}

// ---- the one-line editor ----

class EditorTest : public KitTest {
 protected:
  // Puts the cursor at the field start and edits in colour 14 on 1. If the script ends before the
  // editor is done, ScriptExhausted leaves through here and the screen stays as it was in
  // mid-edit.
  std::string Edit(const std::string& keys, int maxLen = 8) {
    host->keys(keys);
    screen().locate(kRow, kCol);
    return kit->EditTextLine(maxLen, 14, 1, extKey);
  }
  static constexpr int kRow = 10;
  static constexpr int kCol = 20;
  // Starts at -1, so a 0 after an edit proves that the editor wrote it.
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
  // Without an Enter the editor asks for a third key, which freezes the field with its mark
  // showing.
  EXPECT_TRUE(RunsOutOfKeys([&] { Edit("\"ab\""); }));
  EXPECT_EQ(Chars(kRow, kCol, 3), "ab_");
  EXPECT_TRUE(ColoursAre(kRow, kCol, 2, 14, 1));
  // Adding 16 to a foreground colour makes it blink, so the mark is the typed text's colour 14,
  // blinking.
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
  // The mark moves onto the cell of the dropped c, and its own old cell is blanked.
  EXPECT_EQ(Chars(kRow, kCol, 4), "ab_ ");
  EXPECT_EQ(screen().cellAt(kRow, kCol + 2).fg, 14 + 16);
}

TEST_F(EditorTest, BackspaceThenTypingReplacesTheCharacter) {
  EXPECT_EQ(Edit("\"abc\" Backspace \"d\" Enter"), "abd");
  EXPECT_TRUE(tones().empty());
}

TEST_F(EditorTest, BackspaceAtTheFieldStartOnlyBeeps) {
  EXPECT_EQ(Edit("Backspace \"a\" Backspace Backspace Enter"), "");
  // The first Backspace finds an empty field and beeps, the second removes the a in silence, and
  // the third beeps again.
  EXPECT_EQ(tones(), (std::vector<Tone>{{60, 1}, {60, 1}}));
}

TEST_F(EditorTest, EscReturnsTheEscapeCharacterPrintedAtTheFieldStart) {
  EXPECT_EQ(Edit("\"abc\" Esc"), "\x1b");
  EXPECT_EQ(extKey, 0);
  // The typed text is wiped: the escape character takes the first cell and the rest are blank.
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
    // On a screen full of x, the erased field shows as exactly eight blanks with an x still
    // standing on each side.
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
  // Chars gives the raw CP437 codes of the cells, while Row gives the same cells as UTF-8 text.
  EXPECT_EQ(Chars(kRow, kCol, 7), "\x82t\x82.K72");
  EXPECT_EQ(Row(kRow), std::string(kCol - 1, ' ') + "\xc3\xa9t\xc3\xa9.K72");
  // The second character, a shade block, is three bytes in UTF-8 but one key, so a single
  // Backspace removes it whole and leaves the sharp s, 0xE1.
  EXPECT_EQ(Edit("\"\xc3\x9f\xe2\x96\x91\" Backspace Enter"), "\xe1");
}

TEST_F(EditorTest, AFieldWithNoLengthTakesOneCharacter) {
  // A length of zero or less counts as one, so the edit ends at the first character without Enter.
  EXPECT_EQ(Edit("\"x\"", 0), "x");
  EXPECT_EQ(Edit("\"z\"", -3), "z");
}

TEST_F(EditorTest, AFieldAtTheRowEndNeverWrapsIntoTheNextRow) {
  host->keys("\"abcde\"");
  // Columns 78 to 80 have room for three of the five characters: d and e are returned in the text
  // but not drawn.
  screen().locate(kRow, 78);
  EXPECT_EQ(kit->EditTextLine(5, 7, 0, extKey), "abcde");
  EXPECT_EQ(Row(kRow), std::string(77, ' ') + "abc");
  EXPECT_EQ(Row(kRow + 1), "");
}

TEST_F(EditorTest, ForegroundEditorStartsOneColumnRightWithASteadyMark) {
  // The editor is given only a foreground, 7, so the 5 set here must show through as the
  // background.
  screen().setColour(3, 5);
  host->keys("\"ab\"");
  screen().locate(kRow, kCol);
  EXPECT_TRUE(RunsOutOfKeys([&] { kit->EditTextLineFg(8, 7, extKey); }));
  EXPECT_EQ(Chars(kRow, kCol, 4), " ab_");
  EXPECT_TRUE(ColoursAre(kRow, kCol + 1, 3, 7, 5));  // background kept, no blink
}

TEST_F(EditorTest, ForegroundEditorReturnsLikeTheOther) {
  // One script serves both calls: the first stops at Enter, and the second reads on from xyz and
  // is ended by Up.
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
  // The 7 passed in is not applied in this screen mode: the text keeps the 3 on 5 set before.
  EXPECT_TRUE(ColoursAre(kRow, kCol + 1, 2, 3, 5));
}

}  // namespace
}  // namespace vel::testing
