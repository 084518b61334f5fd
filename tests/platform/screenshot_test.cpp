/*
 * Checks that a screenshot's name joins program name, date and time, with std::tm's month 0
 * written as 01 and numbers zero-padded.
 */
#include "platform/support/screenshot.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

TEST(Screenshot, NamedByProgramDateAndTime) {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 5;
  t.tm_hour = 7;
  t.tm_min = 3;
  t.tm_sec = 9;
  EXPECT_EQ(ScreenshotFileName("vel72krt", t), "vel72krt-20240105-070309.png");
  EXPECT_EQ(ScreenshotFileName("rec72krt", t), "rec72krt-20240105-070309.png");
}

}  // namespace
}  // namespace vel
