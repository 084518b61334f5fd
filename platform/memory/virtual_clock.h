#pragma once
// The clock of scripted runs: it stands still until the program waits (a key
// wait, a sleep, a tone), so timed logic runs instantly and the same way on
// every run.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace vel {

/// A local date and time of day to the second.
struct CivilTime {
  int year = 2000;
  int month = 1;
  int day = 1;
  int hour = 12;
  int minute = 0;
  int second = 0;
  bool operator==(const CivilTime&) const = default;
};

/// Reads "mm-dd-yyyy hh:mm:ss" (the form of date() and time()); nullopt
/// unless it is a real date and time.
std::optional<CivilTime> ParseClockStart(std::string_view text);

class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(CivilTime start = {});

  double secondsSinceMidnight() const override;
  std::string date() const override;
  std::string time() const override;
  /// Moves the clock on (at least a microsecond for any wait); nothing
  /// really waits.
  void sleep(double seconds) override;

  /// The date and time reached (whole seconds).
  CivilTime now() const;

 private:
  // Whole microseconds, so many small steps add up exactly.
  static constexpr int64_t kMicrosPerDay = 86'400'000'000;
  int64_t daysSinceEpoch_ = 0;
  int64_t microsOfDay_ = 0;
};

}  // namespace vel
