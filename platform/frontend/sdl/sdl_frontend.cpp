#include "platform/frontend/sdl/sdl_frontend.h"

#include <SDL.h>

#include "platform/support/screenshot.h"

namespace vel {

SdlFrontend::SdlFrontend(bool sound, std::string program)
    : program_(std::move(program)), screen_(screen_mode::kVga) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    initError_ = std::string("cannot start SDL video: ") + SDL_GetError();
    return;
  }
  videoUp_ = true;
  window_ = std::make_unique<SdlWindow>(screen_, program_);
  speaker_ = std::make_unique<SdlSpeaker>(sound);
  keyboard_ =
      std::make_unique<SdlKeyboard>(*window_, [this] { TakeScreenshot(screen_, program_); });
}

SdlFrontend::~SdlFrontend() {
  keyboard_.reset();
  speaker_.reset();
  window_.reset();
  if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlFrontend::error() const {
  return window_ ? window_->error() : initError_;
}

void SdlFrontend::finish() {
  if (window_ && window_->ok()) window_->refresh();
}

std::unique_ptr<InteractiveFrontend> CreateSdlFrontend(const PlatformOptions& options,
                                                       std::string_view program,
                                                       std::string& error) {
  auto frontend = std::make_unique<SdlFrontend>(options.sound, std::string(program));
  if (!frontend->ok()) {
    error = frontend->error();
    return nullptr;
  }
  return frontend;
}

}  // namespace vel
