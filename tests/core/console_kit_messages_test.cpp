// The console kit's messages: value pairs and their refusals, message windows.

#include "core/console_kit.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/core/console_kit_fixture.h"

namespace vel::testing {
namespace {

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
  // On success the pair is left with the second value alone; a refusal makes it N. The split is at
  // the first comma, so 1,2,3 leaves 2,3. The order is that of numbers, not of text, or 9,10 would
  // be refused. Equal values are refused as well when ascending is asked for.
  const Case kCases[] = {
      {"3,1", true, "N", "3", kOrder},   {"2,2", true, "N", "2", kOrder},
      {"1,3", true, "3", "1", nullptr},  {"9,10", true, "10", "9", nullptr},
      {"3,1", false, "1", "3", nullptr}, {"1,2,3", true, "2,3", "1", nullptr},
      {",3", true, "N", "-", kComma},    {"3,", true, "N", "-", kComma},
      {"3", true, "N", "-", kComma},     {"", false, "N", "-", kComma},
  };
  for (const Case& c : kCases) {
    // A fresh host for each case, so tones, message row and unread keys cannot come from the case
    // before.
    Start();
    host->keys("Space");
    // The dash shows whether the first value was written: a failed split leaves it, while a pair
    // in the wrong order has already stored its 3 or 2.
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
      // The refusal waited and used up the Space, so nothing is left to read.
      EXPECT_THROW(kit->ReadKey(), ScriptExhausted) << "the key was taken: " << c.input;
    } else {
      EXPECT_TRUE(tones().empty()) << c.input;
      EXPECT_EQ(Row(22), "") << c.input;
      EXPECT_EQ(kit->ReadKey(), " ") << "no key taken: " << c.input;
    }
  }
}

TEST_F(KitTest, SplitValuePairWithoutAMessageRowNeitherBeepsNorWaits) {
  // Just outside the screen's rows 1 to 25, on either side.
  for (int row : {0, 26}) {
    std::string pair = "5", first;
    kit->SplitValuePair(pair, first, row, true);  // a wait would run out of keys
    EXPECT_EQ(pair, "N");
  }
  EXPECT_TRUE(tones().empty());
}

TEST_F(KitTest, LoggerSplitValuePairHasItsOwnMessageAndNoOrderCheck) {
  std::string pair = "3,1", first;
  // The overload without the ascending argument takes 3,1 as it stands.
  kit->SplitValuePair(pair, first, 22);
  EXPECT_EQ(pair, "1");
  EXPECT_EQ(first, "3");
  // Only the refused pair below waits for a key; the accepted one above ran without any in the
  // script.
  host->keys("Space");
  pair = "31";
  kit->SplitValuePair(pair, first, 22);
  EXPECT_EQ(pair, "N");
  // The spacing around the exclamation mark differs from the other overload's message, so the two
  // texts are not interchangeable.
  EXPECT_NE(Row(22).find("BAD INPUT !  Type two values separated by comma, any key to continue..."),
            std::string::npos);
}

class MessageBoxTest : public KitTest {
 protected:
  static constexpr int kLeft = 10;
  static constexpr int kTop = 15;
};

TEST_F(MessageBoxTest, DrawsAWhiteOnRedWindowAndBeeps) {
  FillScreen();
  // With no key to read, the wait at the end of the message box breaks off and leaves the window
  // on the screen to be looked at.
  host->keys("");
  EXPECT_TRUE(
      RunsOutOfKeys([&] { kit->ShowMessageBox(2, "First line of two", "Second", kLeft, kTop); }));
  EXPECT_EQ(tones(), (std::vector<Tone>{{120, 2}, {100, 2}}));
  // Rows 15 to 21, columns 10 to 70.
  const std::string x9(9, 'x'), x10(10, 'x');
  // The rows just above and below the window, like the nine columns left of it and the ten right
  // of it, must keep their x.
  EXPECT_EQ(Row(14), std::string(80, 'x'));
  // The corners and 59 line cells make 61 columns: 9 + 61 + 10 fills the row of 80.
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
    // Each line is centred by its own length on the screen, not within the window.
    const int col = ConsoleKit::CentredColumn(line.text.size());
    const int len = static_cast<int>(line.text.size());
    // Compares from the left frame cell, 0xB3 in CP437, up to one blank after the text, so
    // leftovers of the x pattern on either side would fail.
    EXPECT_EQ(Chars(line.row, kLeft, col - kLeft + len + 1),
              "\xB3" + std::string(static_cast<size_t>(col - kLeft - 1), ' ') + line.text + " ");
  }
}

TEST_F(MessageBoxTest, OneLineWindowIsOneRowShorter) {
  EXPECT_TRUE(
      RunsOutOfKeys([&] { kit->ShowMessageBox(1, "Only line", "not shown", kLeft, kTop); }));
  // The lower left corner is at row 20 instead of 21, and the prompt moves up to row 18. The
  // second text is ignored when the line count is 1.
  EXPECT_EQ(Chars(20, kLeft, 1), "\xC0");
  EXPECT_NE(Row(17).find("Only line"), std::string::npos);
  EXPECT_NE(Row(18).find("any key to continue..."), std::string::npos);
  EXPECT_EQ(screen().snapshotText().find("not shown"), std::string::npos);
}

TEST_F(MessageBoxTest, AKeyPutsTheCharactersBackInNormalColours) {
  FillScreen('o');
  // Text in other colours under the window shows what is restored: its characters come back, its
  // 14 on 1 does not.
  screen().setColour(14, 1);
  kit->PrintAt(17, 20, "under the window");
  const std::string before = screen().snapshotText();
  host->keys("Space");
  kit->ShowMessageBox(2, "Message", "More", kLeft, kTop);
  // The snapshot holds characters only; the colours are checked cell by cell below.
  EXPECT_EQ(screen().snapshotText(), before);
  for (int row = 15; row <= 21; ++row) EXPECT_TRUE(ColoursAre(row, kLeft, 61, 7, 0)) << row;
  EXPECT_TRUE(ColoursAre(14, 1, 80, 7, 0));
}

TEST_F(MessageBoxTest, AnExtendedKeyIsTakenWhole) {
  // F1 is two bytes. Were only the zero taken, the read below would give the scan code's semicolon
  // instead of z.
  host->keys("F1 \"z\"");
  kit->ShowMessageBox(1, "Message", "", kLeft, kTop);
  EXPECT_EQ(kit->ReadKey(), "z");
}

TEST_F(MessageBoxTest, PagedWindowIsDrawnOnACopyAndThatPageIsClearedAfter) {
  kit->PrintAt(3, 5, "base page text");
  // One line, base page 0, window on page 1. The script runs out during the wait, so the checks
  // below see the window while it is up.
  EXPECT_TRUE(RunsOutOfKeys([&] { kit->ShowMessageBoxPaged(1, 0, 1, "Paged", "", kLeft, kTop); }));
  EXPECT_EQ(tones(), (std::vector<Tone>{{120, 2}, {100, 2}}));
  EXPECT_EQ(screen().activePage(), 1);
  EXPECT_EQ(screen().visiblePage(), 1);
  // The base page's text was copied, so the window appears to lie over it although page 1 is
  // showing.
  EXPECT_EQ(Row(3), "    base page text");
  EXPECT_NE(Row(17).find("Paged"), std::string::npos);
  EXPECT_EQ(Chars(15, kLeft, 1), "\xDA");

  // The call above was cut short and left page 1 active; this one runs to its end and must bring
  // back page 0 as both the active and the visible page.
  host->keys("Space");
  kit->ShowMessageBoxPaged(1, 0, 1, "Paged", "", kLeft, kTop);
  EXPECT_EQ(screen().activePage(), 0);
  EXPECT_EQ(screen().visiblePage(), 0);
  EXPECT_EQ(Row(3), "    base page text");
  EXPECT_EQ(Row(15), "");  // the base page never had the window
  // Chars and cellAt look at the active page, so page 1 is made active to see what the window left
  // there.
  ASSERT_TRUE(screen().setPages(1, 0));
  EXPECT_EQ(Chars(3, 5, 4), "    ");  // the window's page is cleared
  EXPECT_EQ(Chars(15, kLeft, 1), " ");
  EXPECT_EQ(screen().cellAt(15, kLeft).bg, 0);
}

TEST_F(MessageBoxTest, PagedWindowWithoutTwoPagesSavesTheCharacters) {
  FillScreen();
  const std::string before = screen().snapshotText();
  // The same page twice, a page number too high and a negative one: none gives two pages to work
  // with, so the window is drawn over the current page and its characters are put back after the
  // key.
  for (auto [base, box] : {std::pair{0, 0}, std::pair{0, 99}, std::pair{-1, 1}}) {
    host->keys("Space");
    kit->ShowMessageBoxPaged(1, base, box, "Fallback", "", kLeft, kTop);
    EXPECT_EQ(screen().snapshotText(), before) << base << "," << box;
    EXPECT_EQ(screen().activePage(), 0);
    EXPECT_EQ(screen().visiblePage(), 0);
  }
}

}  // namespace
}  // namespace vel::testing
