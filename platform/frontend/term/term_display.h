#pragma once
// Keeps the terminal showing the screen: redraws when the screen's change
// count moved or the terminal was resized, sending only what changed.

#include <cstdint>

#include "platform/frontend/term/term_renderer.h"
#include "platform/memory/virtual_screen.h"

namespace vel {

class TermDisplay {
 public:
  TermDisplay(const VirtualScreen& screen, int outFd);
  /// Sends what changed since the last refresh (everything when `force`).
  void refresh(bool force = false);
  /// The terminal answered that it draws sixel images.
  void useSixel();

 private:
  TermSize terminalSize() const;

  const VirtualScreen& screen_;
  int outFd_;
  TermRenderer renderer_;
  uint64_t shownChange_ = ~uint64_t{0};
  TermSize shownSize_{0, 0};
};

/// The parts of the screen the renderer shows.
TermScreenView ViewOf(const VirtualScreen& screen);

/// Writes all bytes to `fd`, retrying after interruptions.
void WriteAllTo(int fd, const std::string& bytes);

}  // namespace vel
