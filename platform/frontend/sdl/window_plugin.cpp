// The window front end as a library of its own, loaded only by a run that
// opens a window: the programs do not link SDL, whose libraries took most of
// a scripted run's start-up to load.

#include <string>

#include "platform/frontend/interactive_frontend.h"
#include "platform/frontend/window_plugin_entry.h"

extern "C" __attribute__((visibility("default"))) vel::InteractiveFrontend* VelOpenWindowFrontend(
    const vel::PlatformOptions* options, const char* program, std::string* error) {
  return vel::CreateSdlFrontend(*options, program, *error).release();
}
