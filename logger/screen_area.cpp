#include "logger/screen_area.h"

#include <algorithm>
#include <string>

namespace vel {
namespace {

int CellHeight(const Screen& screen) {
  return screen.rows() > 0 ? std::max(1, screen.pixelHeight() / screen.rows()) : 8;
}

}  // namespace

SavedScreenArea::SavedScreenArea(Screen& screen, int x1, int y1, int x2, int y2)
    : screen_(screen), x1_(x1), y1_(y1), x2_(x2), y2_(y2) {
  const int cellHeight = CellHeight(screen);
  firstRow_ = std::clamp(y1 / cellHeight + 1, 1, screen.rows());
  lastRow_ = std::clamp(y2 / cellHeight + 1, 1, screen.rows());
  firstCol_ = std::clamp(x1 / 8 + 1, 1, screen.columns());
  lastCol_ = std::clamp(x2 / 8 + 1, 1, screen.columns());
  // The pixels of every cell the area touches: clearing the cells' text
  // blanks whole cells, also their part outside the area.
  cellX1_ = (firstCol_ - 1) * 8;
  cellY1_ = (firstRow_ - 1) * cellHeight;
  pixels_ = screen.getBlock(cellX1_, cellY1_, std::max(x2, lastCol_ * 8 - 1),
                            std::max(y2, lastRow_ * cellHeight - 1));
  for (int row = firstRow_; row <= lastRow_; ++row)
    for (int col = firstCol_; col <= lastCol_; ++col) cells_.push_back(screen.cellAt(row, col));
}

void SavedScreenArea::ClearAndFrame(int frameColour) {
  // Blanks first, so the text under the window cannot be read through it.
  const int fg = screen_.foreground(), bg = screen_.background();
  screen_.setColour(colour::kBlack, colour::kBlack);
  for (int row = firstRow_; row <= lastRow_; ++row) {
    screen_.locate(row, firstCol_);
    screen_.print(std::string(static_cast<size_t>(lastCol_ - firstCol_ + 1), ' '));
  }
  screen_.setColour(fg, bg);
  screen_.fillBox(x1_, y1_, x2_, y2_, 0);
  screen_.box(x1_, y1_, x2_, y2_, frameColour);
}

void SavedScreenArea::Restore() {
  if (restored_) return;
  restored_ = true;
  const int fg = screen_.foreground(), bg = screen_.background();
  const int row0 = screen_.cursorRow(), col0 = screen_.cursorCol();
  // The characters first: printing them draws their cells, which the saved
  // pixels then put back exactly.
  size_t at = 0;
  for (int row = firstRow_; row <= lastRow_; ++row) {
    for (int col = firstCol_; col <= lastCol_; ++col, ++at) {
      screen_.setColour(cells_[at].fg, cells_[at].bg);
      screen_.locate(row, col);
      screen_.print(std::string(1, static_cast<char>(cells_[at].ch)));
    }
  }
  screen_.setColour(fg, bg);
  screen_.locate(row0, col0);
  screen_.putBlock(cellX1_, cellY1_, pixels_, PutAction::kPset);
}

}  // namespace vel
