#include "platform/frontend/term/term_frontend.h"

#include <unistd.h>

#include "platform/support/screenshot.h"

namespace vel {

TermFrontend::TermFrontend(int inFd, int outFd, bool sound, std::string program)
    : program_(std::move(program)),
      screen_(screen_mode::kVga),
      session_(inFd, outFd),
      display_(screen_, outFd),
      speaker_(outFd, sound),
      keyboard_(inFd, session_, display_, [this] { TakeScreenshot(screen_, program_); }) {
  // Ask whether the terminal draws sixel images; the answer arrives with
  // the keys and switches graphics over when it says so.
  if (session_.ok()) WriteAllTo(outFd, "\x1b[c");
}

void TermFrontend::finish() {
  if (!session_.ok()) return;
  display_.refresh();
  session_.restore();
}

std::unique_ptr<InteractiveFrontend> CreateTermFrontend(const PlatformOptions& options,
                                                        std::string_view program,
                                                        std::string& error) {
  auto frontend = std::make_unique<TermFrontend>(STDIN_FILENO, STDOUT_FILENO, options.sound,
                                                 std::string(program));
  if (!frontend->ok()) {
    error = frontend->error();
    return nullptr;
  }
  return frontend;
}

}  // namespace vel
