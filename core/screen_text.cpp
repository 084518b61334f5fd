#include "core/screen_text.h"

namespace vel {

void PrintCut(Screen& screen, int row, int col, std::string_view text) {
  if (row < 1 || row > screen.rows()) return;
  if (col < 1) {
    const size_t skip = static_cast<size_t>(1 - col);
    text = skip < text.size() ? text.substr(skip) : std::string_view{};
    col = 1;
  }
  const int room = screen.columns() - col + 1;
  if (room <= 0) return;
  // Printed on, a text would wrap onto the next row, and from the last row
  // scroll the whole screen up.
  if (text.size() > static_cast<size_t>(room)) text = text.substr(0, static_cast<size_t>(room));
  screen.locate(row, col);
  screen.print(text);
}

}  // namespace vel
