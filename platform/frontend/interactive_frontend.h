#pragma once
// The parts of a run that differ between the terminal and the window: the
// screen the user sees, the keyboard and the speaker. The host composes
// them with the services every front end shares (files, ports, printer,
// clock, programs).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frontend/host.h"
#include "platform/keyboard.h"
#include "platform/memory/virtual_screen.h"
#include "platform/speaker.h"

namespace vel {

class InteractiveFrontend {
 public:
  virtual ~InteractiveFrontend() = default;
  virtual VirtualScreen& screen() = 0;
  virtual Keyboard& keyboard() = 0;
  virtual Speaker& speaker() = 0;
  /// Shows the last state of the screen and gives the terminal or window
  /// back (the destructor does it too).
  virtual void finish() = 0;
};

/// The terminal front end on standard input and output; nullptr with a
/// message when they are no terminal.
std::unique_ptr<InteractiveFrontend> CreateTermFrontend(const PlatformOptions& options,
                                                        std::string_view program,
                                                        std::string& error);

/// The window front end (in platform_sdl); nullptr with a message when SDL
/// cannot open a window.
std::unique_ptr<InteractiveFrontend> CreateSdlFrontend(const PlatformOptions& options,
                                                       std::string_view program,
                                                       std::string& error);

/// What the machine offers a run.
struct FrontendEnvironment {
  bool windowBuilt = false;  // the window front end was built in
  bool hasDisplay = false;   // $DISPLAY or $WAYLAND_DISPLAY is set
  bool onTerminal = false;   // standard input and output are terminals
};

/// The front ends to try, in order, for the --frontend choice ("" = choose):
/// the window when a display is there, then the terminal. Empty with a
/// message when none can work.
std::vector<std::string> FrontendCandidates(std::string_view requested,
                                            const FrontendEnvironment& env, std::string& error);

/// The environment of this process.
FrontendEnvironment CurrentFrontendEnvironment();

}  // namespace vel
