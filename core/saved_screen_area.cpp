#include "core/saved_screen_area.h"

#include <algorithm>
#include <string>

namespace vel {

SavedScreenArea::SavedScreenArea(Screen& screen, int x1, int y1, int x2, int y2)
    : screen_(screen), x1_(x1), y1_(y1), x2_(x2), y2_(y2) {
  const CellRect cells = CellsUnderPixels(screen, x1, y1, x2, y2);
  const int cellHeight = CellPixelHeight(screen);
  // The pixels of every cell the area touches: clearing the cells' text
  // blanks whole cells, also their part outside the area.
  pixels_ = SaveGraphicsBlock(screen, (cells.leftCol - 1) * 8, (cells.topRow - 1) * cellHeight,
                              std::max(x2, cells.rightCol * 8 - 1),
                              std::max(y2, cells.bottomRow * cellHeight - 1));
  cells_ = SaveTextBlock(screen, cells);
}

void SavedScreenArea::ClearAndFrame(int frameColour) {
  // Blanks first, so the text under the window cannot be read through it.
  const CellRect& a = cells_.area;
  const int fg = screen_.foreground(), bg = screen_.background();
  screen_.setColour(colour::kBlack, colour::kBlack);
  for (int row = a.topRow; row <= a.bottomRow; ++row) {
    screen_.locate(row, a.leftCol);
    screen_.print(std::string(static_cast<size_t>(a.rightCol - a.leftCol + 1), ' '));
  }
  screen_.setColour(fg, bg);
  screen_.fillBox(x1_, y1_, x2_, y2_, 0);
  screen_.box(x1_, y1_, x2_, y2_, frameColour);
}

void SavedScreenArea::Restore() {
  if (restored_) return;
  restored_ = true;
  // The characters first: printing them draws their cells, which the saved
  // pixels then put back exactly.
  RestoreTextBlock(screen_, cells_, BlockColours::kSaved);
  RestoreGraphicsBlock(screen_, pixels_);
}

}  // namespace vel
