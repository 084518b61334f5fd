/*
 * Moves and paints the highlight of a one- or two-column menu. RunMenu reads whole keys, offers
 * them to the caller's handler and passes arrows to MoveHighlight, which updates the caller's
 * MenuHighlight and repaints the old and new items. Item, row and column must agree on entry,
 * since they are mostly changed by steps and not worked out afresh.
 */
#include "core/console_kit.h"

namespace vel {

namespace {

bool IsArrow(int code) {
  return code == scan::kUp || code == scan::kDown || code == scan::kLeft || code == scan::kRight;
}

}  // namespace

void ConsoleKit::MoveMenuHighlight(int key, int& item, int& row, int& col, int perColumn,
                                   int firstRow, int firstCol, int secondCol,
                                   const std::vector<std::string>& labels, int fg, int bg) {
  // The grid only points to the caller's labels; the results are copied back from the local
  // highlight after the move.
  const MenuGrid grid{firstRow, firstCol, secondCol, perColumn, &labels, fg, bg};
  MenuHighlight at{item, row, col};
  MoveHighlight(grid, at, key);
  item = at.item;
  row = at.row;
  col = at.col;
}

int ConsoleKit::RunMenu(const MenuGrid& grid, MenuHighlight& at,
                        const std::function<MenuKey(const std::string&)>& onKey,
                        const std::function<void(int)>& onMoved) {
  for (;;) {
    const std::string key = p_.keyboard.read();
    // The handler sees Enter and the arrows too, so it can take them away from the menu.
    const MenuKey handled = onKey ? onKey(key) : MenuKey::kPass;
    // 0 cannot be mistaken for a choice, as items count from 1.
    if (handled == MenuKey::kLeave) return 0;
    if (handled == MenuKey::kTaken) continue;
    if (IsEnter(key)) return at.item;
    if (!IsArrow(ScanCode(key))) continue;
    MoveHighlight(grid, at, ScanCode(key));
    // This is also called when the item stayed the same, as after Left in a one-column menu.
    if (onMoved) onMoved(at.item);
  }
}

void ConsoleKit::ShowHighlight(const MenuGrid& grid, const MenuHighlight& at) {
  SetTextColour(grid.bg, grid.fg);
  if (grid.labels && at.item >= 1 && static_cast<size_t>(at.item) < grid.labels->size())
    PrintAt(at.row, at.col, (*grid.labels)[static_cast<size_t>(at.item)]);
  SetTextColour(grid.fg, grid.bg);
}

void ConsoleKit::MoveHighlight(const MenuGrid& grid, MenuHighlight& at, int key) {
  const int perColumn = grid.perColumn, firstRow = grid.firstRow, firstCol = grid.firstCol;
  const int secondCol = grid.secondCol, fg = grid.fg, bg = grid.bg;
  int& item = at.item;
  int& row = at.row;
  int& col = at.col;
  if (perColumn < 1) return;
  const bool twoColumns = secondCol != 0;
  const int lastRow = firstRow + perColumn - 1;
  // The column position alone decides which column is current, so at.col must be exactly one of
  // the grid's two columns.
  const bool inSecond = twoColumns && col == secondCol;
  // item, row and col refer into the highlight and change below, so the old place is kept for
  // repainting.
  const int oldItem = item, oldRow = row, oldCol = col;

  switch (key) {
    case scan::kUp:
      // Up from the top goes to the bottom of the other column. With 5 items per column, item 6
      // goes to 5 and item 1 to 10.
      if (row - 1 < firstRow) {
        row = lastRow;
        if (!twoColumns) {
          item = perColumn;
        } else if (inSecond) {
          col = firstCol;
          item = perColumn;
        } else {
          col = secondCol;
          item = 2 * perColumn;
        }
      } else {
        --row;
        --item;
      }
      break;
    case scan::kDown:
      // Down mirrors this: with 5 per column, item 5 goes to 6 and item 10 to 1.
      if (row + 1 > lastRow) {
        row = firstRow;
        if (!twoColumns) {
          item = 1;
        } else if (inSecond) {
          col = firstCol;
          item = 1;
        } else {
          col = secondCol;
          item = perColumn + 1;
        }
      } else {
        ++row;
        ++item;
      }
      break;
    case scan::kLeft:
      if (!twoColumns) return;
      if (inSecond) {
        col = firstCol;
        item -= perColumn;
      } else if (row <= firstRow) {
        row = lastRow;
        col = secondCol;
        item = 2 * perColumn;
      } else {
        // Left from the first column goes one row up in the second: with 5 per column, item 3
        // becomes 3 + 4 = 7, the second item there. Right takes 7 back to 3.
        --row;
        col = secondCol;
        item += perColumn - 1;
      }
      break;
    case scan::kRight:
      if (!twoColumns) return;
      if (!inSecond) {
        col = secondCol;
        item += perColumn;
      } else if (row >= lastRow) {
        row = firstRow;
        col = firstCol;
        item = 1;
      } else {
        ++row;
        col = firstCol;
        item -= perColumn - 1;
      }
      break;
    // Any other key leaves the item in place but still repaints it highlighted.
    default:
      break;
  }

  auto label = [&grid](int index) -> std::string_view {
    if (!grid.labels || index < 1 || static_cast<size_t>(index) >= grid.labels->size()) return {};
    return (*grid.labels)[static_cast<size_t>(index)];
  };
  // The old item is painted first, so when the move ends where it began the highlighted print
  // comes last and stays.
  SetTextColour(fg, bg);
  PrintAt(oldRow, oldCol, label(oldItem));
  SetTextColour(bg, fg);
  PrintAt(row, col, label(item));
  SetTextColour(fg, bg);
}

}  // namespace vel
