#pragma once
// The one window of the window front end: the screen's picture scaled into
// it (see sdl_viewport.h), the text cursor drawn as the PC's blinking
// underline, text blinking at about 2 Hz. It redraws only when the screen
// changed, the blink phase turned while something on it blinks, or the
// window asks for it: an idle menu costs no drawing at all.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/frontend/sdl/latency_trace.h"
#include "platform/memory/virtual_screen.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace vel {

class SdlWindow {
 public:
  static constexpr uint32_t kBlinkHalfPeriodMs = 250;

  /// Opens the window; `ok()` false with a message when SDL cannot.
  SdlWindow(const VirtualScreen& screen, const std::string& title);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  /// Shows the screen if anything changed since it was last shown.
  void refresh(bool force = false);
  void toggleFullscreen();
  /// Milliseconds until the blink phase turns (the longest sensible wait).
  int msToNextBlink() const;
  /// A key event of SDL time `eventMs` was taken (for VEL72K_TRACE_LATENCY).
  void noteKey(uint32_t eventMs);

 private:
  void draw(bool blinkOn);

  const VirtualScreen& screen_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureW_ = 0;
  int textureH_ = 0;
  std::vector<uint32_t> picture_;
  uint64_t shownChange_ = ~uint64_t{0};
  bool shownBlink_ = false;
  bool shownBlinks_ = true;  // whether the picture shown has anything that blinks
  std::string error_;
  LatencyTrace trace_{LatencyTrace::PathFromEnvironment()};
};

}  // namespace vel
