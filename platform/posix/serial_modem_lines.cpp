#include "platform/posix/serial_modem_lines.h"

#include <sys/ioctl.h>

#include <cerrno>
#include <chrono>

#include "platform/posix/os_calls.h"

namespace vel {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Modem lines give no readiness event to poll for, so they are looked at
// in sleeps of this length.
constexpr int kLineCheckMs = 10;

struct LineWait {
  int bit;
  int timeoutMs;
};

}  // namespace

Status WaitForModemLines(const OsCalls& os, int fd, const SerialSettings& settings) {
  const LineWait waits[] = {{TIOCM_CTS, settings.ctsTimeoutMs},
                            {TIOCM_DSR, settings.dsrTimeoutMs},
                            {TIOCM_CD, settings.cdTimeoutMs}};
  const auto start = SteadyClock::now();
  for (;;) {
    int lines = 0;
    if (os.ioctl(fd, TIOCMGET, &lines) != 0) {
      if (errno == EINVAL || errno == ENOTTY) return Status::Ok();  // no modem lines
      return Status::Fail(err::kDeviceIo);
    }
    const auto elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start).count();
    bool missing = false;
    for (const LineWait& wait : waits) {
      if (wait.timeoutMs <= 0 || (lines & wait.bit)) continue;
      if (elapsedMs >= wait.timeoutMs) return Status::Fail(err::kDeviceTimeout);
      missing = true;
    }
    if (!missing) return Status::Ok();
    os.poll(nullptr, 0, kLineCheckMs);
  }
}

}  // namespace vel
