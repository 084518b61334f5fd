#include "core/console_kit.h"

namespace vel {

void ConsoleKit::MoveMenuHighlight(int key, int& item, int& row, int& col, int perColumn,
                                   int firstRow, int firstCol, int secondCol,
                                   const std::vector<std::string>& labels, int fg, int bg) {
  if (perColumn < 1) return;
  const bool twoColumns = secondCol != 0;
  const int lastRow = firstRow + perColumn - 1;
  const bool inSecond = twoColumns && col == secondCol;
  const int oldItem = item, oldRow = row, oldCol = col;

  switch (key) {
    case scan::kUp:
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
    default:
      break;
  }

  auto label = [&labels](int index) -> std::string_view {
    if (index < 1 || static_cast<size_t>(index) >= labels.size()) return {};
    return labels[static_cast<size_t>(index)];
  };
  SetTextColour(fg, bg);
  PrintAt(oldRow, oldCol, label(oldItem));
  SetTextColour(bg, fg);
  PrintAt(row, col, label(item));
  SetTextColour(fg, bg);
}

}  // namespace vel
