#pragma once
// The computer's own clock in local time; sleep really waits.

#include "platform/clock.h"
#include "platform/memory/virtual_clock.h"

namespace vel {

/// The local date and time now.
CivilTime LocalNow();

class RealClock final : public Clock {
 public:
  double secondsSinceMidnight() const override;
  std::string date() const override;
  std::string time() const override;
  void sleep(double seconds) override;
};

}  // namespace vel
