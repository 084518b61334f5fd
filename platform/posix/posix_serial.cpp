#include "platform/posix/posix_serial.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#ifdef __linux__
#include <linux/serial.h>
#endif

#include <cerrno>
#include <chrono>
#include <optional>

#include "platform/posix/os_calls.h"
#include "platform/posix/serial_modem_lines.h"
#include "platform/posix/serial_termios.h"
#include "platform/support/serial_text.h"

namespace vel {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr size_t kReadChunk = 4096;
// Time a write may take beyond the characters' own time on the line before
// the other side is taken to be stuck.
constexpr int kWriteGraceMs = 2000;

int OpenFailureCode(int error) {
  switch (error) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case ENOTDIR:
    case EACCES:
    case EPERM:
    case EBUSY:
    case EWOULDBLOCK:
    case ENOTTY:
    case EISDIR:
    case EROFS:
      return err::kDeviceUnavailable;
    default:
      return err::kDeviceIo;
  }
}

int RemainingMs(SteadyClock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Characters the driver lost, where it counts them (real UARTs and most USB
// adapters); nullopt where it does not (pseudo-terminals).
std::optional<long> LostCharacters(const OsCalls& os, int fd) {
#ifdef TIOCGICOUNT
  serial_icounter_struct counts{};
  if (os.ioctl(fd, TIOCGICOUNT, &counts) == 0) {
    return static_cast<long>(counts.overrun) + counts.buf_overrun;
  }
#else
  (void)os;
  (void)fd;
#endif
  return std::nullopt;
}

class PosixSerialPort final : public SerialPort {
 public:
  PosixSerialPort(const OsCalls& os, int fd, const SerialSettings& settings)
      : os_(os), fd_(fd), settings_(settings), lostBaseline_(LostCharacters(os, fd)) {}

  ~PosixSerialPort() override {
    os_.ioctl(fd_, TIOCNXCL, nullptr);
    os_.close(fd_);
  }

  PosixSerialPort(const PosixSerialPort&) = delete;
  PosixSerialPort& operator=(const PosixSerialPort&) = delete;

  Result<int> waiting() override {
    if (dead_) return Dead();
    int queued = 0;
    if (os_.ioctl(fd_, FIONREAD, &queued) != 0) return Dead();
    if (const Status lines = CheckHangUp(); !lines.ok()) return lines;
    return static_cast<int>(received_.pending.size()) + queued;
  }

  Result<std::string> readAll() override {
    if (const Status s = Fill(); !s.ok()) return s;
    return TakeAll(received_);
  }

  Result<std::string> readItem(int timeoutMs) override {
    return ReadUntil(timeoutMs, [](ReceivedText& r) { return TakeItem(r); });
  }

  Result<std::string> readLine(int timeoutMs) override {
    return ReadUntil(timeoutMs, [](ReceivedText& r) { return TakeLine(r); });
  }

  bool waitReadable(int timeoutMs) override {
    if (dead_) return false;
    if (!received_.pending.empty()) return true;
    return WaitForInput(SteadyClock::now() + std::chrono::milliseconds(timeoutMs)).ok();
  }

  Status write(std::string_view text, bool lineEnd) override {
    if (dead_) return Dead();
    if (const Status lines = WaitForModemLines(os_, fd_, settings_); !lines.ok()) {
      return lines.code == err::kDeviceIo ? Dead() : lines;
    }
    std::string out(text);
    if (lineEnd) out += settings_.lineFeed ? "\r\n" : "\r";
    return WriteAll(out);
  }

 private:
  // Once the line has died it stays dead: every call answers 57 at once.
  Status Dead() {
    dead_ = true;
    return Status::Fail(err::kDeviceIo);
  }

  // A hung-up line polls as POLLHUP/POLLERR without blocking.
  Status CheckHangUp() {
    pollfd p{fd_, POLLIN, 0};
    if (os_.poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) return Dead();
    return Status::Ok();
  }

  // Moves what the system holds into the received text, without waiting.
  Status Fill() {
    if (dead_) return Dead();
    char chunk[kReadChunk];
    for (;;) {
      const ssize_t n = os_.read(fd_, chunk, sizeof chunk);
      if (n > 0) {
        received_.pending.append(chunk, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      return Dead();  // 0: hung up; EIO and the rest: the line is gone
    }
    return CheckLost();
  }

  // 69 once for each time the driver reports characters it had to drop.
  Status CheckLost() {
    if (!lostBaseline_) return Status::Ok();
    const auto lost = LostCharacters(os_, fd_);
    if (!lost || *lost == *lostBaseline_) return Status::Ok();
    lostBaseline_ = lost;
    return Status::Fail(err::kCommBufferOverflow);
  }

  // Sleeps in poll() until input comes (Ok), the deadline passes (24) or
  // the line dies (57).
  Status WaitForInput(SteadyClock::time_point deadline) { return WaitFor(POLLIN, deadline); }
  Status WaitWritable(SteadyClock::time_point deadline) { return WaitFor(POLLOUT, deadline); }

  Status WaitFor(short events, SteadyClock::time_point deadline) {
    for (;;) {
      pollfd p{fd_, events, 0};
      const int ready = os_.poll(&p, 1, RemainingMs(deadline));
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) return Dead();
      if (ready == 0) return Status::Fail(err::kDeviceTimeout);
      if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return Dead();
      return Status::Ok();
    }
  }

  template <class Take>
  Result<std::string> ReadUntil(int timeoutMs, Take take) {
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      if (const Status s = Fill(); !s.ok()) return s;
      if (auto taken = take(received_)) return std::move(*taken);
      if (const Status s = WaitForInput(deadline); !s.ok()) return s;
    }
  }

  Status WriteAll(std::string_view out) {
    const int bitsPerChar = 1 + settings_.dataBits + settings_.stopBits + 1;
    const long lineMs = static_cast<long>(out.size()) * bitsPerChar * 1000 / settings_.baud;
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(lineMs + kWriteGraceMs);
    while (!out.empty()) {
      const ssize_t n = os_.write(fd_, out.data(), out.size());
      if (n > 0) {
        out.remove_prefix(static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        if (const Status s = WaitWritable(deadline); !s.ok()) return s;
        continue;
      }
      return Dead();
    }
    return Status::Ok();
  }

  const OsCalls& os_;
  int fd_;
  SerialSettings settings_;
  ReceivedText received_;
  std::optional<long> lostBaseline_;
  bool dead_ = false;
};

// Raw line settings, stale input dropped, RTS as the settings ask, then the
// modem lines waited for. The descriptor is closed by the caller on failure.
Status ConfigureLine(const OsCalls& os, int fd, const SerialSettings& settings) {
  termios attributes{};
  if (os.tcgetattr(fd, &attributes) != 0) return Status::Fail(OpenFailureCode(errno));
  if (!ApplyLineSettings(settings, attributes)) return Status::Fail(err::kBadFileName);
  if (os.tcsetattr(fd, TCSANOW, &attributes) != 0) return Status::Fail(err::kDeviceIo);
  os.tcflush(fd, TCIOFLUSH);
  // Modem-line calls fail on pseudo-terminals; that is harmless there.
  int dtr = TIOCM_DTR;
  os.ioctl(fd, TIOCMBIS, &dtr);
  int rts = TIOCM_RTS;
  os.ioctl(fd, settings.suppressRts ? TIOCMBIC : TIOCMBIS, &rts);
  return WaitForModemLines(os, fd, settings);
}

}  // namespace

PosixSerialPorts::DeviceMap PosixSerialPorts::DefaultDevices() {
  return {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
}

PosixSerialPorts::PosixSerialPorts(DeviceMap devices, const OsCalls* os)
    : devices_(std::move(devices)), os_(os ? *os : RealOsCalls()) {
  const DeviceMap defaults = DefaultDevices();
  for (size_t i = 0; i < devices_.size(); ++i) {
    if (devices_[i].empty()) devices_[i] = defaults[i];
  }
}

Result<std::unique_ptr<SerialPort>> PosixSerialPorts::open(std::string_view settings) {
  const auto parsed = ParseSerialSettings(settings);
  if (!parsed) return Status::Fail(err::kBadFileName);
  return open(*parsed);
}

Result<std::unique_ptr<SerialPort>> PosixSerialPorts::open(const SerialSettings& settings) {
  if (settings.port < 1 || settings.port > static_cast<int>(devices_.size())) {
    return Status::Fail(err::kBadFileName);
  }
  const std::string& path = devices_[static_cast<size_t>(settings.port - 1)];
  const int fd = os_.open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) return Status::Fail(OpenFailureCode(errno));

  // Two programs reading one line would each get half the characters: the
  // lock keeps others out (also root, whom TIOCEXCL does not stop).
  Status status = Status::Ok();
  if (os_.flock(fd, LOCK_EX | LOCK_NB) != 0) {
    status = Status::Fail(err::kDeviceUnavailable);
  } else if (os_.ioctl(fd, TIOCEXCL, nullptr) != 0 && errno != ENOTTY && errno != EINVAL) {
    status = Status::Fail(OpenFailureCode(errno));
  } else {
    status = ConfigureLine(os_, fd, settings);
  }
  if (!status.ok()) {
    os_.close(fd);
    return status;
  }
  return std::unique_ptr<SerialPort>(std::make_unique<PosixSerialPort>(os_, fd, settings));
}

}  // namespace vel
