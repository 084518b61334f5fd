#include <unistd.h>

#include <cstdlib>

#include "platform/frontend/interactive_frontend.h"

namespace vel {

std::vector<std::string> FrontendCandidates(std::string_view requested,
                                            const FrontendEnvironment& env, std::string& error) {
  if (requested == "sdl") {
    if (env.windowBuilt) return {"sdl"};
    error = "this build has no window front end (SDL2 was not found); use --frontend term";
    return {};
  }
  if (requested == "term") {
    if (env.onTerminal) return {"term"};
    error = "--frontend term needs standard input and output to be a terminal";
    return {};
  }
  if (!requested.empty()) {
    error = "unknown front end \"" + std::string(requested) + "\" (sdl, term or headless)";
    return {};
  }
  std::vector<std::string> candidates;
  if (env.windowBuilt && env.hasDisplay) candidates.push_back("sdl");
  if (env.onTerminal) candidates.push_back("term");
  if (candidates.empty()) {
    error =
        "no display and no terminal: run it in a desktop window or a terminal, or "
        "scripted with --headless --keys SCRIPT";
  }
  return candidates;
}

FrontendEnvironment CurrentFrontendEnvironment() {
  FrontendEnvironment env;
#ifdef VEL_HAVE_SDL_WINDOW
  env.windowBuilt = true;
#endif
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  env.hasDisplay = set("DISPLAY") || set("WAYLAND_DISPLAY");
  env.onTerminal = ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
  return env;
}

}  // namespace vel
