#include "polycorder/serial_wait.h"

#include <algorithm>
#include <cmath>

namespace vel {

namespace {
constexpr double kSecondsPerDay = 86400;
// One character at 9600 baud, ten bits; slower lines only take longer.
constexpr double kCharacterS = 10.0 / 9600;
// How often a waiting counter is brought up to date.
constexpr double kTickS = 0.1;
}  // namespace

double SecondsBetween(double startS, double endS) {
  const double d = endS - startS;
  return d < 0 ? d + kSecondsPerDay : d;
}

Result<int> WaitForCharacters(Clock& clock, SerialPort& port, int count, double timeoutS,
                              const std::function<void(double)>& onTick) {
  const double t0 = clock.secondsSinceMidnight();
  for (;;) {
    Result<int> waiting = port.waiting();
    if (!waiting.ok() || *waiting >= count) return waiting;
    const double elapsed = SecondsBetween(t0, clock.secondsSinceMidnight());
    if (elapsed >= timeoutS) return waiting;
    if (onTick) onTick(elapsed);
    const double slice = std::min(timeoutS - elapsed, kTickS);
    if (*waiting == 0) {
      const double before = clock.secondsSinceMidnight();
      if (!port.waitReadable(std::max(1, static_cast<int>(std::ceil(slice * 1000))))) {
        // Nothing came: the slice passes on the clock too, also on a clock
        // the port does not move.
        const double waited = SecondsBetween(before, clock.secondsSinceMidnight());
        if (waited < slice) clock.sleep(slice - waited);
      }
    } else {
      // Part of what is wanted is in: sleep for the time the rest takes.
      clock.sleep(std::min(slice, (count - *waiting) * kCharacterS));
    }
  }
}

}  // namespace vel
