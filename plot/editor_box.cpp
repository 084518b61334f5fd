#include "plot/editor_box.h"

#include <cmath>
#include <exception>
#include <string>

namespace vel {
namespace {

constexpr int kWidth = 112;
constexpr int kHeight = 54;

int RoundHalfEven(double v) {
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace

BoxPlace PlaceBoxAway(double px, double py, int height) {
  const double left = px > 320 ? 96 : 424;
  const double top = py > height / 2.0 ? height / 8.0 : RoundHalfEven(0.6 * height);
  const int m = RoundHalfEven(left / 8), n = RoundHalfEven(top / 8);
  return {8 * m - 4, 8 * n - 4, n + 1, m + 1};
}

EditorBox::EditorBox(Screen& screen, BoxPlace place) : screen_(screen), place_(place) {
  const int x2 = place.left + kWidth, y2 = place.top + kHeight;
  const CellRect cells = CellsUnderPixels(screen, place.left, place.top, x2, y2);
  const int cellHeight = CellPixelHeight(screen);
  // Whole cells: the box's text blanks cells partly outside its frame.
  pixels_ = SaveGraphicsBlock(screen, (cells.leftCol - 1) * 8, (cells.topRow - 1) * cellHeight,
                              cells.rightCol * 8 - 1, cells.bottomRow * cellHeight - 1);
  cells_ = SaveTextBlock(screen, cells);
  const int fg = screen.foreground(), bg = screen.background();
  screen.setColour(colour::kBlack, colour::kBlack);
  for (int row = cells.topRow; row <= cells.bottomRow; ++row) {
    screen.locate(row, cells.leftCol);
    screen.print(std::string(static_cast<size_t>(cells.rightCol - cells.leftCol + 1), ' '));
  }
  screen.setColour(fg, bg);
  screen.fillBox(place.left, place.top, x2, y2, colour::kBlack);
  screen.box(place.left, place.top, x2, y2, colour::kYellow);
}

EditorBox::~EditorBox() {
  // A failure unwinding the program leaves the screen of that moment.
  if (std::uncaught_exceptions() > 0) return;
  RestoreTextBlock(screen_, cells_, BlockColours::kSaved);
  RestoreGraphicsBlock(screen_, pixels_);
}

}  // namespace vel
