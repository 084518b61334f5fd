// Building the host of a run for the chosen front end.

#include "platform/frontend/host.h"

#include <stdlib.h>

#include "platform/frontend/headless/headless_host.h"
#include "platform/frontend/interactive_host.h"

namespace vel {

std::unique_ptr<Host> CreateHost(const PlatformOptions& options, std::string_view program,
                                 std::string& error) {
  // The fonts are loaded once, on first use, from the font directory; the
  // option sets it for the whole run (and the sibling program inherits it).
  if (!options.fontDir.empty()) setenv("VEL72K_FONT_DIR", options.fontDir.c_str(), 1);
  // A key script means a scripted run unless another front end is named.
  if (options.frontend == "headless" || (options.frontend.empty() && !options.keysScript.empty()))
    return HeadlessHost::Create(options, error);
  return CreateInteractiveHost(options, program, error);
}

}  // namespace vel
