#include "tests/support/screen_text.h"

#include <algorithm>
#include <sstream>

namespace vel::testing {

std::string ScreenRow(const Screen& screen, int row) {
  std::istringstream text(screen.snapshotText());
  std::string line;
  for (int i = 1; std::getline(text, line); ++i)
    if (i == row) return line;
  return "";
}

std::string ScreenCells(const Screen& screen, int row, int first, int last) {
  std::string text;
  for (int col = first; col <= std::min(last, 80); ++col)
    text += static_cast<char>(screen.cellAt(row, col).ch);
  return text;
}

}  // namespace vel::testing
