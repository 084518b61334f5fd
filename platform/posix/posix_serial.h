#pragma once
// Serial ports on POSIX terminals: COM1-COM4 map to devices (by default
// /dev/ttyS0-3), which may be USB adapters or pseudo-terminals.
//
// A port is opened for exclusive use, in raw mode with the settings text's
// rate, parity, data and stop bits. The CS/DS/CD time-outs wait for CTS,
// DSR and CD when opening and before writing; a line without modem lines
// (a pseudo-terminal) counts as having them. Failures are the classic codes:
// 24 time-out, 57 the line died (EIO, hang-up: from then on every call
// answers 57 at once), 68 the device is missing, busy or not allowed, 69
// characters were lost by the driver, 64 the settings text is not valid.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/serial_port.h"

namespace vel {

struct OsCalls;

class PosixSerialPorts final : public SerialPorts {
 public:
  /// Device paths of COM1-COM4; an empty entry takes the default device.
  using DeviceMap = std::array<std::string, 4>;
  static DeviceMap DefaultDevices();

  /// `os` (not owned) must outlive the ports; nullptr means the real calls.
  explicit PosixSerialPorts(DeviceMap devices = DefaultDevices(), const OsCalls* os = nullptr);

  Result<std::unique_ptr<SerialPort>> open(std::string_view settings) override;
  /// Opens a port from settings already parsed.
  Result<std::unique_ptr<SerialPort>> open(const SerialSettings& settings);

 private:
  DeviceMap devices_;
  const OsCalls& os_;
};

}  // namespace vel
