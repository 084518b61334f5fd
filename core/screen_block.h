#pragma once
// A rectangle of the screen kept while a window covers it, to be put back
// when the window goes: the characters and colours of a text block, the
// pixels of a graphics block, or both for a window over a graphics screen.

#include <vector>

#include "platform/screen.h"

namespace vel {

/// Rows and columns of text cells, 1-based and inclusive.
struct CellRect {
  int topRow = 0, bottomRow = 0, leftCol = 0, rightCol = 0;
};

/// The characters and colours of a CellRect, row by row.
struct TextBlock {
  CellRect area;
  std::vector<Cell> cells;
};

/// The pixels of a rectangle and its top-left corner.
struct GraphicsBlock {
  int x = 0, y = 0;
  PixelBlock pixels;
};

/// How a text block's characters come back.
enum class BlockColours {
  kSaved,   // each cell in its own colours; colours and cursor kept
  kNormal,  // 7 on 0, row by row; CR and LF as blanks
};

/// The cells of `area` that are on the screen (the rest is dropped).
TextBlock SaveTextBlock(const Screen& screen, CellRect area);
/// Prints the saved characters back in place.
void RestoreTextBlock(Screen& screen, const TextBlock& block, BlockColours colours);

/// The pixels x1-x2, y1-y2 (inclusive).
GraphicsBlock SaveGraphicsBlock(const Screen& screen, int x1, int y1, int x2, int y2);
/// Puts the saved pixels back over whatever is there.
void RestoreGraphicsBlock(Screen& screen, const GraphicsBlock& block);

/// The text cells the pixels x1-x2, y1-y2 touch, kept on the screen.
CellRect CellsUnderPixels(const Screen& screen, int x1, int y1, int x2, int y2);
/// The pixel height of one text row of the current mode.
int CellPixelHeight(const Screen& screen);

}  // namespace vel
