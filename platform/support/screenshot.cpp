/*
 * Builds a PNG name from the program and the local time to the second, so a second shot within the
 * same second gets the same name.
 */
#include "platform/support/screenshot.h"

#include <cstdio>

namespace vel {

std::string ScreenshotFileName(std::string_view program, const std::tm& t) {
  char stamp[64];
  // tm_year counts from 1900 and tm_mon from 0: 124 and 0 give 202401.
  std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d.png", t.tm_year + 1900,
                t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return std::string(program) + stamp;
}

std::string TakeScreenshot(const Screen& screen, std::string_view program) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string name = ScreenshotFileName(program, local);
  return screen.snapshotPng(name) ? name : std::string();
}

}  // namespace vel
