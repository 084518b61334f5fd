#include "tests/polycorder/device_port.h"

#include <algorithm>

namespace vel::testing {

Result<std::unique_ptr<SerialPort>> DevicePorts::open(std::string_view settings) {
  if (!ParseSerialSettings(settings)) return Status::Fail(err::kBadFileName);
  opened.emplace_back(settings);
  return std::unique_ptr<SerialPort>(std::make_unique<DevicePort>(*this));
}

void DevicePort::Collect() {
  std::string due = ports_.device().dueBytes(ports_.clock().secondsSinceMidnight());
  if (ports_.hangUpAfter >= 0) {
    const long room = std::max(0L, ports_.hangUpAfter - ports_.delivered);
    if (static_cast<long>(due.size()) > room) due.resize(static_cast<size_t>(room));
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
  const double end = ports_.clock().secondsSinceMidnight() + timeoutMs / 1000.0;
  for (;;) {
    Collect();
    if (auto taken = take(received_)) return std::move(*taken);
    if (Dead()) return Status::Fail(err::kDeviceIo);
    const double left = end - ports_.clock().secondsSinceMidnight();
    if (left <= 0 || !waitReadable(static_cast<int>(left * 1000) + 1)) {
      return Status::Fail(err::kDeviceTimeout);
    }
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
  const double next = ports_.device().secondsToNext(clock.secondsSinceMidnight());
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
