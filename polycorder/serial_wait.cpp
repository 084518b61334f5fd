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

Status ReceiveBuffer::Fill() {
  Result<std::string> got = port_.readAll();
  if (!got.ok()) return got.status();
  received_.pending += *got;
  return Status::Ok();
}

void ReceiveBuffer::Sleep(double seconds) {
  const double before = clock_.secondsSinceMidnight();
  if (port_.waitReadable(std::max(1, static_cast<int>(std::ceil(seconds * 1000))))) return;
  const double waited = SecondsBetween(before, clock_.secondsSinceMidnight());
  if (waited < seconds) clock_.sleep(seconds - waited);
}

Result<int> ReceiveBuffer::WaitFor(int count, double timeoutS,
                                   const std::function<void(double)>& onTick) {
  const double t0 = clock_.secondsSinceMidnight();
  for (;;) {
    if (Status st = Fill(); !st.ok()) return st;
    const int have = static_cast<int>(received_.pending.size());
    if (have >= count) return have;
    const double elapsed = SecondsBetween(t0, clock_.secondsSinceMidnight());
    if (elapsed >= timeoutS) return have;
    if (onTick) onTick(elapsed);
    const double slice = std::min(timeoutS - elapsed, kTickS);
    if (have > 0) {
      // Part of it is in: the rest takes its time on the line at least, so
      // the processor is not woken for every character. A clock that does
      // not really sleep (a scripted run's) goes on to wait in the port.
      clock_.sleep(std::min(slice, (count - have) * kCharacterS));
      if (Status st = Fill(); !st.ok()) return st;
      if (static_cast<int>(received_.pending.size()) > have) continue;
    }
    Sleep(slice);
  }
}

Result<std::string> ReceiveBuffer::ReadItem(double timeoutS) {
  const double t0 = clock_.secondsSinceMidnight();
  for (;;) {
    if (Status st = Fill(); !st.ok()) return st;
    if (auto item = TakeItem(received_)) return std::move(*item);
    const double elapsed = SecondsBetween(t0, clock_.secondsSinceMidnight());
    if (elapsed >= timeoutS) return Status::Fail(err::kDeviceTimeout);
    Sleep(std::min(timeoutS - elapsed, kTickS));
  }
}

Result<std::string> ReceiveBuffer::TakeAll() {
  if (Status st = Fill(); !st.ok()) return st;
  return vel::TakeAll(received_);
}

}  // namespace vel
