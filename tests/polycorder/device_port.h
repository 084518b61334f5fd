#pragma once
// The simulated Polycorder on the virtual clock: the ports the program
// opens talk to a PolycorderDevice, whose characters arrive when the clock
// reaches their time on the line. Waits let the clock run to the next
// character (or the end of the wait), so timed exchanges run instantly and
// the same every time.

#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/serial_port.h"
#include "platform/support/serial_text.h"
#include "sim/polycorder_device.h"

namespace vel::testing {

class DevicePorts final : public SerialPorts {
 public:
  DevicePorts(Clock& clock, PolycorderDevice& device) : clock_(clock), device_(device) {}

  Result<std::unique_ptr<SerialPort>> open(std::string_view settings) override;

  /// The settings texts the program opened ports with.
  std::vector<std::string> opened;
  /// Everything the program sent, in order.
  std::string sent;
  /// The port fails with 57 (the line died) once the device has delivered
  /// this many characters; -1 never.
  long hangUpAfter = -1;
  /// Characters the device has delivered so far.
  long delivered = 0;
  /// Once the device has delivered this text, the line goes silent for
  /// `stallSeconds` (what the device sends meanwhile comes afterwards).
  std::string stallAfterText;
  double stallSeconds = 0;
  /// Once the device has delivered this text, it is given `command`.
  std::string commandAfterText;
  std::string command;
  /// Ports still open.
  int openPorts = 0;

  Clock& clock() { return clock_; }
  PolycorderDevice& device() { return device_; }

 private:
  Clock& clock_;
  PolycorderDevice& device_;
};

class DevicePort final : public SerialPort {
 public:
  explicit DevicePort(DevicePorts& ports) : ports_(ports) { ++ports_.openPorts; }
  ~DevicePort() override { --ports_.openPorts; }

  Result<int> waiting() override;
  Result<std::string> readAll() override;
  Result<std::string> readItem(int timeoutMs) override;
  Result<std::string> readLine(int timeoutMs) override;
  bool waitReadable(int timeoutMs) override;
  Status write(std::string_view text, bool lineEnd) override;

 private:
  bool Dead() const { return ports_.hangUpAfter >= 0 && ports_.delivered >= ports_.hangUpAfter; }
  void Collect();
  template <class Take>
  Result<std::string> ReadUntil(int timeoutMs, Take take);

  DevicePorts& ports_;
  ReceivedText received_;
  std::string deliveredText_;
  std::string commandText_;
  std::string held_;
  double heldUntil_ = -1;
};

}  // namespace vel::testing
