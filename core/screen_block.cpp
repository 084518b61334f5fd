#include "core/screen_block.h"

#include <algorithm>
#include <string>

#include "core/screen_text.h"

namespace vel {
namespace {

void RestoreInSavedColours(Screen& screen, const TextBlock& block) {
  const int fg = screen.foreground(), bg = screen.background();
  const int row0 = screen.cursorRow(), col0 = screen.cursorCol();
  const CellRect& a = block.area;
  size_t at = 0;
  for (int row = a.topRow; row <= a.bottomRow; ++row) {
    for (int col = a.leftCol; col <= a.rightCol; ++col, ++at) {
      screen.setColour(block.cells[at].fg, block.cells[at].bg);
      screen.locate(row, col);
      screen.print(std::string(1, static_cast<char>(block.cells[at].ch)));
    }
  }
  screen.setColour(fg, bg);
  screen.locate(row0, col0);
}

void RestoreInNormalColours(Screen& screen, const TextBlock& block) {
  screen.setColour(colour::kLightGrey, colour::kBlack);
  const CellRect& a = block.area;
  const int width = a.rightCol - a.leftCol + 1;
  if (width <= 0) return;
  size_t at = 0;
  std::string text;
  text.reserve(static_cast<size_t>(width));
  for (int row = a.topRow; row <= a.bottomRow; ++row) {
    text.clear();
    for (int i = 0; i < width; ++i) {
      const char c = static_cast<char>(block.cells[at++].ch);
      // print takes CR and LF as line ends, so their glyphs come back as
      // blanks rather than moving the cursor off the block.
      text += (c == '\r' || c == '\n') ? ' ' : c;
    }
    PrintCut(screen, row, a.leftCol, text);
  }
}

}  // namespace

TextBlock SaveTextBlock(const Screen& screen, CellRect area) {
  TextBlock block;
  block.area = {std::max(area.topRow, 1), std::min(area.bottomRow, screen.rows()),
                std::max(area.leftCol, 1), std::min(area.rightCol, screen.columns())};
  const CellRect& a = block.area;
  if (a.bottomRow >= a.topRow && a.rightCol >= a.leftCol)
    block.cells.reserve(static_cast<size_t>(a.bottomRow - a.topRow + 1) *
                        static_cast<size_t>(a.rightCol - a.leftCol + 1));
  for (int row = a.topRow; row <= a.bottomRow; ++row)
    for (int col = a.leftCol; col <= a.rightCol; ++col)
      block.cells.push_back(screen.cellAt(row, col));
  return block;
}

void RestoreTextBlock(Screen& screen, const TextBlock& block, BlockColours colours) {
  if (colours == BlockColours::kSaved) {
    RestoreInSavedColours(screen, block);
  } else {
    RestoreInNormalColours(screen, block);
  }
}

GraphicsBlock SaveGraphicsBlock(const Screen& screen, int x1, int y1, int x2, int y2) {
  return {x1, y1, screen.getBlock(x1, y1, x2, y2)};
}

void RestoreGraphicsBlock(Screen& screen, const GraphicsBlock& block) {
  screen.putBlock(block.x, block.y, block.pixels, PutAction::kPset);
}

int CellPixelHeight(const Screen& screen) {
  return screen.rows() > 0 ? std::max(1, screen.pixelHeight() / screen.rows()) : 8;
}

CellRect CellsUnderPixels(const Screen& screen, int x1, int y1, int x2, int y2) {
  const int cellHeight = CellPixelHeight(screen);
  return {std::clamp(y1 / cellHeight + 1, 1, screen.rows()),
          std::clamp(y2 / cellHeight + 1, 1, screen.rows()),
          std::clamp(x1 / 8 + 1, 1, screen.columns()), std::clamp(x2 / 8 + 1, 1, screen.columns())};
}

}  // namespace vel
