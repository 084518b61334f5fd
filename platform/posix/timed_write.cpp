#include "platform/posix/timed_write.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/posix/sigpipe_guard.h"

namespace vel {
namespace {

using Clock = std::chrono::steady_clock;

// Short enough that Esc answers at once, long enough not to spin: the
// check itself (a keyboard poll) also sleeps briefly when no key waits.
constexpr int kWatchSliceMs = 50;

enum class Wait { kRoom, kTimedOut, kAborted };

// Waits for room to write (or an error, which the next write reports with
// its own errno).
Wait WaitForRoom(int fd, int timeoutMs, const PrinterAbortCheck& abort) {
  pollfd entry{fd, POLLOUT, 0};
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return Wait::kTimedOut;
    const int slice =
        abort ? static_cast<int>(std::min<long long>(left, kWatchSliceMs)) : static_cast<int>(left);
    const int ready = ::poll(&entry, 1, slice);
    if (ready > 0) return Wait::kRoom;
    if (ready < 0 && errno != EINTR) return Wait::kRoom;
    if (abort && abort()) return Wait::kAborted;
  }
}

}  // namespace

Status WriteWithTimeout(const OsCalls& os, int fd, std::string_view bytes, int timeoutMs,
                        PrinterErrnoCode codeOf, const PrinterAbortCheck& abort) {
  const SigpipeGuard guard;  // a reader that has gone is a device fault
  while (!bytes.empty()) {
    const ssize_t put = os.write(fd, bytes.data(), bytes.size());
    if (put > 0) {
      bytes.remove_prefix(static_cast<size_t>(put));
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      switch (WaitForRoom(fd, timeoutMs, abort)) {
        case Wait::kRoom:
          continue;
        case Wait::kTimedOut:
          return Status::Fail(err::kDeviceTimeout);
        case Wait::kAborted:
          return Status::Fail(err::kAborted);
      }
    }
    return Status::Fail(put == 0 ? err::kDeviceFault : codeOf(errno));
  }
  return Status::Ok();
}

}  // namespace vel
