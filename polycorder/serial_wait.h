#pragma once
// The waits of the Polycorder protocols: until enough characters are
// waiting on the port or the time is up, sleeping in the port (or on the
// clock while the rest of a line comes in), never spinning.

#include <functional>

#include "platform/clock.h"
#include "platform/serial_port.h"

namespace vel {

/// Waits until at least `count` characters are waiting or `timeoutS` has
/// passed on the clock; the characters waiting then, or the port's failure.
/// `onTick` is told the seconds elapsed now and then (for a counter).
Result<int> WaitForCharacters(Clock& clock, SerialPort& port, int count, double timeoutS,
                              const std::function<void(double)>& onTick = {});

/// Seconds between two clock readings, midnight carried.
double SecondsBetween(double startS, double endS);

}  // namespace vel
