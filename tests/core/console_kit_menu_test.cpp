// The console kit's menu highlight and menu runner.

#include "core/console_kit.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/core/console_kit_fixture.h"

namespace vel::testing {
namespace {

// ---- menu highlight ----

class MenuTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // Items are numbered from 1, so index 0 is a filler. Labels below 10 get a trailing space,
    // which makes all of them seven characters wide, the span the colour checks look at.
    labels.push_back("");
    for (int i = 1; i <= 16; ++i)
      labels.push_back("Item " + std::to_string(i) + (i < 10 ? " " : ""));
  }
  // Items run down the first column and then the second: item 11 is at row 14 + 10 % 8 = 16, in
  // the second column.
  static int RowOf(int item) { return kFirstRow + (item - 1) % 8; }
  static int ColOf(int item) { return item <= 8 ? kFirstCol : kSecondCol; }
  // The item, row and column are updated in place and must agree with each other on entry.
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
  // Left and Right walk the menu in reading order: Right from 3 gives 11 on the same row, Right
  // from 11 gives 4 on the next row, and Right from 16 starts again at 1. Left goes the same way
  // back. Up and Down follow the numbers instead, so 8 leads to 9 at the top of the second column.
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
  // The reversed colours must not leak into what is printed next.
  EXPECT_EQ(screen().foreground(), 7);
  EXPECT_EQ(screen().background(), 1);
}

TEST_F(MenuTest, OneColumnWrapsUpAndDownAndIgnoresLeftAndRight) {
  int item = 1, row = RowOf(1), col = kFirstCol;
  // A second column of 0 means a menu of one column, so Up from item 1 wraps to 8 and not to 16.
  Move(scan::kUp, item, row, col, 0);
  EXPECT_EQ(item, 8);
  EXPECT_EQ(row, 21);
  EXPECT_EQ(col, kFirstCol);
  Move(scan::kDown, item, row, col, 0);
  EXPECT_EQ(item, 1);
  EXPECT_EQ(row, 14);
  // Cleared first, so that any redrawing by the ignored keys would show.
  screen().clear();
  for (int key : {scan::kLeft, scan::kRight}) {
    Move(key, item, row, col, 0);
    EXPECT_EQ(item, 1);
    EXPECT_EQ(col, kFirstCol);
  }
  EXPECT_EQ(screen().snapshotText(), std::string(25, '\n'));  // nothing drawn
}

TEST_F(MenuTest, MissingLabelsPrintNothing) {
  // Keeps indexes 0 to 4: item 16 has no label, yet the highlight still moves to it.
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
  // Down goes from 1 to 2 and Right from 2 to 10, where Enter answers. The three keys between are
  // read and passed over.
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
  // A key that is taken has no further effect, so this handler keeps Enter from choosing and Up
  // from moving. Leaving makes RunMenu answer 0, which is no item's number.
  auto onKey = [&seen](const std::string& key) {
    seen.push_back(key);
    if (IsEsc(key)) return MenuKey::kLeave;
    return IsEnter(key) || key == ExtendedKey(scan::kUp) ? MenuKey::kTaken : MenuKey::kPass;
  };
  // Up and Enter are taken, Down is passed and moves from 1 to 2, and Esc leaves.
  host->keys("Up Enter Down Esc Enter");
  EXPECT_EQ(kit->RunMenu(grid, at, onKey), 0);
  EXPECT_EQ(seen.size(), 4u);  // the last Enter is left unread
  EXPECT_EQ(at.item, 2);       // only the passed Down moved
}

}  // namespace
}  // namespace vel::testing
