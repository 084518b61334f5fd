#include "platform/memory/virtual_clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace vel {
namespace {

bool ReadNumber(std::string_view text, size_t at, size_t digits, int& value) {
  value = 0;
  for (size_t i = at; i < at + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<CivilTime> ParseClockStart(std::string_view text) {
  // mm-dd-yyyy hh:mm:ss
  if (text.size() != 19 || text[2] != '-' || text[5] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  CivilTime t;
  if (!ReadNumber(text, 0, 2, t.month) || !ReadNumber(text, 3, 2, t.day) ||
      !ReadNumber(text, 6, 4, t.year) || !ReadNumber(text, 11, 2, t.hour) ||
      !ReadNumber(text, 14, 2, t.minute) || !ReadNumber(text, 17, 2, t.second))
    return std::nullopt;
  std::chrono::year_month_day date{std::chrono::year(t.year),
                                   std::chrono::month(static_cast<unsigned>(t.month)),
                                   std::chrono::day(static_cast<unsigned>(t.day))};
  if (!date.ok() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
  return t;
}

VirtualClock::VirtualClock(CivilTime start) {
  std::chrono::year_month_day date{std::chrono::year(start.year),
                                   std::chrono::month(static_cast<unsigned>(start.month)),
                                   std::chrono::day(static_cast<unsigned>(start.day))};
  daysSinceEpoch_ = std::chrono::sys_days(date).time_since_epoch().count();
  microsOfDay_ = ((start.hour * 60 + start.minute) * 60 + start.second) * int64_t{1'000'000};
}

double VirtualClock::secondsSinceMidnight() const {
  return static_cast<double>(microsOfDay_) / 1e6;
}

CivilTime VirtualClock::now() const {
  std::chrono::year_month_day date{
      std::chrono::sys_days(std::chrono::days(static_cast<int>(daysSinceEpoch_)))};
  int64_t seconds = microsOfDay_ / 1'000'000;
  CivilTime t;
  t.year = static_cast<int>(date.year());
  t.month = static_cast<int>(static_cast<unsigned>(date.month()));
  t.day = static_cast<int>(static_cast<unsigned>(date.day()));
  t.hour = static_cast<int>(seconds / 3600);
  t.minute = static_cast<int>(seconds / 60 % 60);
  t.second = static_cast<int>(seconds % 60);
  return t;
}

std::string VirtualClock::date() const {
  CivilTime t = now();
  char text[40];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month, t.day, t.year);
  return text;
}

std::string VirtualClock::time() const {
  CivilTime t = now();
  char text[40];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

void VirtualClock::sleep(double seconds) {
  if (!(seconds > 0)) return;
  // A wait shorter than half a microsecond still moves the clock one: a
  // loop waiting for a moment between two microseconds would otherwise
  // never get there.
  microsOfDay_ += std::max<int64_t>(1, std::llround(seconds * 1e6));
  daysSinceEpoch_ += microsOfDay_ / kMicrosPerDay;
  microsOfDay_ %= kMicrosPerDay;
}

}  // namespace vel
