#pragma once
// The waits of the Polycorder protocols: until enough characters have come
// or the time is up. What has come is moved from the port into a buffer of
// the transfer's own, so every wait sleeps in the port until something new
// arrives (or on the clock), never spinning, on a real clock as on a
// virtual one.

#include <functional>
#include <string>

#include "platform/clock.h"
#include "platform/serial_port.h"
#include "platform/support/serial_text.h"

namespace vel {

/// Seconds between two clock readings, midnight carried.
double SecondsBetween(double startS, double endS);

class ReceiveBuffer {
 public:
  ReceiveBuffer(Clock& clock, SerialPort& port) : clock_(clock), port_(port) {}

  /// Waits until at least `count` characters have come or `timeoutS` has
  /// passed on the clock: the characters there then, or the port's failure.
  /// `onTick` is told the seconds elapsed now and then (for a counter).
  Result<int> WaitFor(int count, double timeoutS, const std::function<void(double)>& onTick = {});
  /// One item (leading blanks skipped, up to CR or comma), waiting up to
  /// `timeoutS` for its end; 24 when it does not come.
  Result<std::string> ReadItem(double timeoutS);
  /// Everything that has come.
  Result<std::string> TakeAll();

 private:
  Status Fill();
  // Sleeps until something new comes or `seconds` pass; the clock moves by
  // the time waited, also when the port does not move it.
  void Sleep(double seconds);

  Clock& clock_;
  SerialPort& port_;
  ReceivedText received_;
};

}  // namespace vel
