#include "platform/posix/real_clock.h"

#include <time.h>

#include <cerrno>
#include <cmath>
#include <cstdio>

namespace vel {
namespace {

struct LocalMoment {
  struct tm fields {};
  long nanoseconds = 0;
};

LocalMoment Now() {
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  LocalMoment moment;
  localtime_r(&now.tv_sec, &moment.fields);
  moment.nanoseconds = now.tv_nsec;
  return moment;
}

}  // namespace

CivilTime LocalNow() {
  struct tm t = Now().fields;
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

double RealClock::secondsSinceMidnight() const {
  LocalMoment m = Now();
  return (m.fields.tm_hour * 60 + m.fields.tm_min) * 60 + m.fields.tm_sec +
         static_cast<double>(m.nanoseconds) / 1e9;
}

std::string RealClock::date() const {
  struct tm t = Now().fields;
  char text[40];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
  return text;
}

std::string RealClock::time() const {
  struct tm t = Now().fields;
  char text[40];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

void RealClock::sleep(double seconds) {
  if (!(seconds > 0)) return;
  double whole = std::floor(seconds);
  struct timespec left {};
  left.tv_sec = static_cast<time_t>(whole);
  left.tv_nsec = static_cast<long>((seconds - whole) * 1e9);
  // Signals cut nanosleep short; the rest is slept again.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace vel
