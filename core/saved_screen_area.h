#pragma once
// A rectangle of the graphics screen kept while a window covers it: its
// pixels and the characters of the text rows under it, so that both what is
// seen and what can be read back come back when the window goes.

#include <exception>

#include "core/screen_block.h"
#include "platform/screen.h"

namespace vel {

class SavedScreenArea {
 public:
  /// Saves pixels x1-x2, y1-y2 (inclusive) and the cells they touch.
  SavedScreenArea(Screen& screen, int x1, int y1, int x2, int y2);
  SavedScreenArea(const SavedScreenArea&) = delete;
  SavedScreenArea& operator=(const SavedScreenArea&) = delete;
  /// Restores the area unless Restore() already did. Not while the run is
  /// being ended by an exception: the last picture then stays as it was.
  ~SavedScreenArea() {
    if (std::uncaught_exceptions() <= exceptionsAtStart_) Restore();
  }

  /// Clears the area to colour 0 and frames it in `frameColour`.
  void ClearAndFrame(int frameColour);
  /// Puts the saved characters and pixels back; later calls do nothing.
  void Restore();

 private:
  Screen& screen_;
  int x1_, y1_, x2_, y2_;
  TextBlock cells_;
  GraphicsBlock pixels_;
  bool restored_ = false;
  int exceptionsAtStart_ = std::uncaught_exceptions();
};

}  // namespace vel
