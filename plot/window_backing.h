#pragma once
// The plot under the line operations' window, kept while the window is open:
// the pixels in two halves, split at the middle, in the screen files
// "IHELP1.SCR" (left) and "IHELP2.SCR" (right) of the working folder, and
// the characters of the text cells the window writes. Closing loads both
// halves back, puts them in place and deletes the files, whichever way the
// operation ends. When a failure unwinds the program (the window closed, a
// key script used up) only the files go: the screen stays as it was at that
// moment, for the last snapshot of the run.
//
// Each file holds a header naming this run and the block, then one byte per
// pixel. A copy is kept in memory too: when a file cannot be written, or is
// gone or someone else's when the window closes (a second copy of the
// program in the same folder writes the same names), the plot comes back
// from the copy, never from another run's picture.

#include <cstdint>
#include <string>

#include "core/screen_block.h"
#include "platform/files.h"
#include "platform/screen.h"

namespace vel {

inline constexpr const char* kLeftScreenFile = "IHELP1.SCR";
inline constexpr const char* kRightScreenFile = "IHELP2.SCR";

class WindowBacking {
 public:
  /// Keeps the pixels x1-x2, y1-y2 and the characters of `cells`.
  WindowBacking(Screen& screen, Files& files, int x1, int y1, int x2, int y2, CellRect cells);
  ~WindowBacking();
  WindowBacking(const WindowBacking&) = delete;
  WindowBacking& operator=(const WindowBacking&) = delete;

  /// Puts the plot back and deletes the files; later calls do nothing.
  void Restore();

 private:
  struct Half {
    const char* fileName;
    GraphicsBlock block;
    bool written = false;
  };
  void Keep(Half& half);
  GraphicsBlock LoadBack(const Half& half);
  void RemoveFiles();

  Screen& screen_;
  Files& files_;
  Half left_;
  Half right_;
  TextBlock cells_;
  uint64_t runTag_ = 0;
  bool restored_ = false;
};

}  // namespace vel
