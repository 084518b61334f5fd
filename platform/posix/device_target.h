#pragma once
// A printer device such as /dev/usb/lp0 or /dev/lp0: opened for writing at
// the first byte of a job and closed when the job ends.

#include <string>

#include "platform/posix/file_printer.h"

namespace vel {

/// Time a printer may take before it counts as timed out.
inline constexpr int kPrinterTimeoutMs = 30000;

class DeviceTarget final : public PrinterTarget {
 public:
  explicit DeviceTarget(std::string path, const OsCalls* os = nullptr,
                        int timeoutMs = kPrinterTimeoutMs);
  ~DeviceTarget() override;
  DeviceTarget(const DeviceTarget&) = delete;
  DeviceTarget& operator=(const DeviceTarget&) = delete;

  Status write(std::string_view bytes) override;
  Status finish() override;

  /// The failure code of an errno value met on a printer device: paper out
  /// (the printer drivers' ENOSPC) is 27, a missing device 68, a printer
  /// that is off line or in error 25.
  static int CodeOf(int errnoValue, bool opening);

 private:
  const OsCalls& os() const;
  Status closeAfterFailure(Status failure);

  std::string path_;
  const OsCalls* os_;
  int timeoutMs_;
  int fd_ = -1;
};

}  // namespace vel
