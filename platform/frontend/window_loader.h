#pragma once
// Opens the window front end from its library, beside the running program
// (or where the build put it), the first time a run asks for a window.

#include <memory>
#include <string>
#include <string_view>

#include "platform/frontend/interactive_frontend.h"

namespace vel {

/// The window front end; nullptr with a message when its library cannot be
/// loaded or SDL cannot open a window.
std::unique_ptr<InteractiveFrontend> LoadWindowFrontend(const PlatformOptions& options,
                                                        std::string_view program,
                                                        std::string& error);

}  // namespace vel
