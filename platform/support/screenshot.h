#pragma once
// The screenshot key of the interactive front ends (Alt+S; Ctrl+Alt+S and
// PrintScreen where they reach the program): the visible screen as a PNG in
// the current directory, named by the program and the local date and time.

#include <ctime>
#include <string>
#include <string_view>

#include "platform/screen.h"

namespace vel {

/// "vel72krt-20240131-142501.png" for the program and time given.
std::string ScreenshotFileName(std::string_view program, const std::tm& localTime);

/// Writes the screenshot now; the file name, or "" when it failed.
std::string TakeScreenshot(const Screen& screen, std::string_view program);

}  // namespace vel
