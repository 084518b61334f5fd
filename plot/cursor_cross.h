#pragma once
// The curve editor's cursor: a 7 x 7 cross over a reading, the graphics
// under it kept and put back when it moves or goes.

#include "core/screen_block.h"
#include "platform/screen.h"

namespace vel {

class CursorCross {
 public:
  explicit CursorCross(Screen& screen) : screen_(screen) {}
  ~CursorCross();
  CursorCross(const CursorCross&) = delete;
  CursorCross& operator=(const CursorCross&) = delete;

  /// Draws the cross centred on (x, y), x held within 3..636 and y on the
  /// screen; a cross already shown goes first.
  void ShowAt(long long x, long long y, int colour);
  void Hide();
  bool shown() const { return shown_; }

 private:
  Screen& screen_;
  GraphicsBlock under_;
  bool shown_ = false;
};

}  // namespace vel
