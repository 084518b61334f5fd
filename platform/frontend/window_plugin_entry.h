#pragma once
// The one entry of the window front end's library (built from
// platform/frontend/sdl/window_plugin.cpp): the loader finds it by this name.
// It hands over a front end it made with new (nullptr with `error` set when
// no window opens); the caller owns it.

#include <string>

namespace vel {

class InteractiveFrontend;
struct PlatformOptions;

inline constexpr const char* kWindowPluginEntry = "VelOpenWindowFrontend";
inline constexpr const char* kWindowPluginFile = "libvel72k_window.so";

using WindowPluginEntry = InteractiveFrontend* (*)(const PlatformOptions* options,
                                                   const char* program, std::string* error);

}  // namespace vel
