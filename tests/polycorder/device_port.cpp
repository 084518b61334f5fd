/*
 * Plays a serial port for tests, fed by a simulated device that decides by the clock which bytes
 * are due. The reading calls first run Collect, which moves due bytes into the pending text, and
 * then take from there; waiting means sleeping on the ports' clock until the next byte. A test can
 * set a stall, a hang-up or a device command on the shared DevicePorts object, which also records
 * what was opened, sent and delivered.
 */
#include "tests/polycorder/device_port.h"

#include <algorithm>

namespace vel::testing {

Result<std::unique_ptr<SerialPort>> DevicePorts::open(std::string_view settings) {
  if (!ParseSerialSettings(settings)) return Status::Fail(err::kBadFileName);
  opened.emplace_back(settings);
  return std::unique_ptr<SerialPort>(std::make_unique<DevicePort>(*this));
}

void DevicePort::Collect() {
  const double now = ports_.clock().secondsSinceMidnight();
  std::string due = ports_.device().dueBytes(now);
  if (heldUntil_ >= 0) {
    // New bytes queue behind the held ones, so a stall delays the text without changing its order.
    held_ += due;
    if (now < heldUntil_) return;
    due = std::move(held_);
    held_.clear();
    heldUntil_ = -1;
  }
  if (!ports_.stallAfterText.empty() && heldUntil_ < 0) {
    for (size_t i = 0; i < due.size(); ++i) {
      // The text is gathered over calls, so a match may span two deliveries. With a stall after
      // "AB", "xABcd" delivers "xAB" and holds "cd".
      deliveredText_ += due[i];
      if (deliveredText_.ends_with(ports_.stallAfterText)) {
        held_ = due.substr(i + 1);
        due.resize(i + 1);
        heldUntil_ = now + ports_.stallSeconds;
        ports_.stallAfterText.clear();
        break;
      }
    }
  }
  if (ports_.hangUpAfter >= 0) {
    // With a limit of 10 and 8 bytes delivered, 5 due bytes are cut to 2. A negative limit means
    // no hang-up.
    const long room = std::max(0L, ports_.hangUpAfter - ports_.delivered);
    if (static_cast<long>(due.size()) > room) due.resize(static_cast<size_t>(room));
  }
  if (!ports_.commandAfterText.empty()) {
    for (size_t i = 0; i < due.size(); ++i) {
      commandText_ += due[i];
      if (commandText_.ends_with(ports_.commandAfterText)) {
        // It takes effect after what is being delivered now.
        ports_.device().Command(ports_.command, now);
        ports_.commandAfterText.clear();
        break;
      }
    }
  }
  ports_.delivered += static_cast<long>(due.size());
  received_.pending += due;
}

Result<int> DevicePort::waiting() {
  Collect();
  if (Dead() && received_.pending.empty()) return Status::Fail(err::kDeviceIo);
  return static_cast<int>(received_.pending.size());
}

Result<std::string> DevicePort::readAll() {
  Collect();
  return TakeAll(received_);
}

template <class Take>
Result<std::string> DevicePort::ReadUntil(int timeoutMs, Take take) {
  Clock& clock = ports_.clock();
  const double end = clock.secondsSinceMidnight() + timeoutMs / 1000.0;
  for (;;) {
    Collect();
    // Tried before the check for a dead port, so an item completed before the hang-up is still
    // handed over.
    if (auto taken = take(received_)) return std::move(*taken);
    if (Dead()) return Status::Fail(err::kDeviceIo);
    const double now = clock.secondsSinceMidnight();
    const double left = end - now;
    double next = ports_.device().secondsToNext(now);
    if (heldUntil_ >= 0) next = heldUntil_ - now;
    if (left <= 0 || next < 0 || next > left) {
      if (left > 0) clock.sleep(left);
      return Status::Fail(err::kDeviceTimeout);
    }
    // The extra microsecond puts the clock past the due time; rounding could otherwise leave it
    // just short, with nothing to collect.
    clock.sleep(next + 1e-6);
  }
}

Result<std::string> DevicePort::readItem(int timeoutMs) {
  return ReadUntil(timeoutMs, [](ReceivedText& r) { return TakeItem(r); });
}

Result<std::string> DevicePort::readLine(int timeoutMs) {
  return ReadUntil(timeoutMs, [](ReceivedText& r) { return TakeLine(r); });
}

bool DevicePort::waitReadable(int timeoutMs) {
  Collect();
  if (!received_.pending.empty()) return true;
  Clock& clock = ports_.clock();
  double next = ports_.device().secondsToNext(clock.secondsSinceMidnight());
  if (heldUntil_ >= 0) next = heldUntil_ - clock.secondsSinceMidnight();
  if (!Dead() && next >= 0 && next * 1000 <= timeoutMs) {
    clock.sleep(next + 1e-6);
    Collect();
    return !received_.pending.empty();
  }
  clock.sleep(timeoutMs / 1000.0);
  return false;
}

Status DevicePort::write(std::string_view text, bool lineEnd) {
  if (Dead()) return Status::Fail(err::kDeviceIo);
  std::string out(text);
  if (lineEnd) out += '\r';
  ports_.sent += out;
  ports_.device().receive(out, ports_.clock().secondsSinceMidnight());
  return Status::Ok();
}

}  // namespace vel::testing
