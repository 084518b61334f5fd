#include "plot/cursor_cross.h"

#include <algorithm>
#include <exception>

namespace vel {

CursorCross::~CursorCross() {
  // A failure unwinding the program leaves the screen of that moment.
  if (std::uncaught_exceptions() == 0) Hide();
}

void CursorCross::ShowAt(long long x, long long y, int colour) {
  Hide();
  x = std::clamp<long long>(x, 3, 636);
  y = std::clamp<long long>(y, 3, screen_.pixelHeight() - 4);
  under_ = SaveGraphicsBlock(screen_, static_cast<int>(x - 3), static_cast<int>(y - 3),
                             static_cast<int>(x + 3), static_cast<int>(y + 3));
  screen_.line(static_cast<double>(x - 3), static_cast<double>(y), static_cast<double>(x + 3),
               static_cast<double>(y), colour);
  screen_.line(static_cast<double>(x), static_cast<double>(y - 3), static_cast<double>(x),
               static_cast<double>(y + 3), colour);
  shown_ = true;
}

void CursorCross::Hide() {
  if (!shown_) return;
  RestoreGraphicsBlock(screen_, under_);
  shown_ = false;
}

}  // namespace vel
