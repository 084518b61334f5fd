#pragma once
// The curve editor's small windows: 112 x 54 pixel boxes placed in a corner
// away from a given point, on the text grid, framed in colour 14 over the
// kept plot.

#include <memory>

#include "core/saved_screen_area.h"
#include "platform/screen.h"

namespace vel {

struct BoxPlace {
  int left = 0, top = 0;           // pixels; the box spans 112 x 54 from there
  int firstRow = 0, firstCol = 0;  // its first text cell
};

/// The box away from (px, py) on a screen `height` pixels high.
BoxPlace PlaceBoxAway(double px, double py, int height);

/// A box on the screen; the plot under it comes back when it goes.
class EditorBox {
 public:
  EditorBox(Screen& screen, BoxPlace place);
  EditorBox(const EditorBox&) = delete;
  EditorBox& operator=(const EditorBox&) = delete;

  const BoxPlace& place() const { return place_; }

 private:
  BoxPlace place_;
  SavedScreenArea area_;
};

}  // namespace vel
