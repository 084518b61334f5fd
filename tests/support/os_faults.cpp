#include "tests/support/os_faults.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#ifdef __linux__
#include <linux/serial.h>
#endif

#include <algorithm>

namespace vel::testing {

OsFaults::OsFaults() : calls_(RealOsCalls()) {
  calls_.write = [this](int fd, const void* buffer, std::size_t count) {
    return write(fd, buffer, count);
  };
  calls_.open = [this](const char* path, int flags, mode_t mode) {
    return open(path, flags, mode);
  };
  calls_.close = [this](int fd) { return close(fd); };
  calls_.read = [this](int fd, void* buffer, std::size_t count) -> ssize_t {
    if (const int failure = readErrno_.load(); failure != 0) {
      errno = failure;
      return -1;
    }
    return RealOsCalls().read(fd, buffer, count);
  };
  calls_.fdatasync = [this](int fd) {
    if (writes_ == syncAfter_) {
      errno = syncErrno_;
      return -1;
    }
    return RealOsCalls().fdatasync(fd);
  };
  calls_.rename = [this](const char* from, const char* to) {
    if (renameErrno_ != 0) {
      errno = renameErrno_;
      return -1;
    }
    return RealOsCalls().rename(from, to);
  };
  calls_.ioctl = [this](int fd, unsigned long request, void* argument) {
    return ioctl(fd, request, argument);
  };
}

void OsFaults::failWrite(int number, int errnoValue) {
  failWrite_ = number;
  failWriteErrno_ = errnoValue;
}

void OsFaults::shortenWrite(int number, std::size_t maxBytes) {
  shortWrite_ = number;
  shortWriteBytes_ = maxBytes;
}

void OsFaults::failSyncAfterWrite(int writes, int errnoValue) {
  syncAfter_ = writes;
  syncErrno_ = errnoValue;
}

void OsFaults::refuseOpens(Opens which, int errnoValue) {
  refusedOpens_ = which;
  refuseErrno_ = errnoValue;
}

void OsFaults::refuseOpen(int number, int errnoValue) {
  refuseOpen_ = number;
  refuseErrno_ = errnoValue;
}

void OsFaults::resetCounts() {
  writes_ = 0;
  opens_ = 0;
  closes_ = 0;
  openFds_.clear();
  closedFds_.clear();
}

ssize_t OsFaults::write(int fd, const void* buffer, std::size_t count) {
  ++writes_;
  if (everyWriteErrno_ != 0 || writes_ == failWrite_) {
    errno = everyWriteErrno_ != 0 ? everyWriteErrno_ : failWriteErrno_;
    return -1;
  }
  if (writes_ == shortWrite_) count = std::min(count, shortWriteBytes_);
  return RealOsCalls().write(fd, buffer, count);
}

bool OsFaults::refuses(int flags) const {
  if (opens_ == refuseOpen_) return true;
  switch (refusedOpens_) {
    case Opens::kAll:
      return true;
    case Opens::kReadWrite:
      return (flags & O_ACCMODE) == O_RDWR;
    case Opens::kNone:
      break;
  }
  return false;
}

int OsFaults::open(const char* path, int flags, mode_t mode) {
  ++opens_;
  if (refuses(flags)) {
    errno = refuseErrno_;
    return -1;
  }
  const int fd = RealOsCalls().open(path, flags, mode);
  if (fd >= 0) openFds_.insert(fd);
  lastFd_ = fd;
  return fd;
}

int OsFaults::close(int fd) {
  ++closes_;
  openFds_.erase(fd);
  closedFds_.insert(fd);
  return RealOsCalls().close(fd);
}

int OsFaults::ioctl(int fd, unsigned long request, void* argument) {
  if (request == TIOCMGET && modemLines_ >= 0) {
    *static_cast<int*>(argument) = modemLines_;
    return 0;
  }
#ifdef TIOCGICOUNT
  if (request == TIOCGICOUNT && lostCharacters_ >= 0) {
    auto* counts = static_cast<serial_icounter_struct*>(argument);
    *counts = {};
    counts->buf_overrun = static_cast<int>(lostCharacters_);
    return 0;
  }
#endif
  return RealOsCalls().ioctl(fd, request, argument);
}

}  // namespace vel::testing
