#include "platform/posix/device_target.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/posix/timed_write.h"

namespace vel {

DeviceTarget::DeviceTarget(std::string path, const OsCalls* os, int timeoutMs)
    : path_(std::move(path)), os_(os), timeoutMs_(timeoutMs) {}

DeviceTarget::~DeviceTarget() {
  if (fd_ >= 0) os().close(fd_);
}

const OsCalls& DeviceTarget::os() const {
  return os_ != nullptr ? *os_ : RealOsCalls();
}

int DeviceTarget::CodeOf(int errnoValue, bool opening) {
  switch (errnoValue) {
    case ENOSPC:
      return err::kOutOfPaper;
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV:
      return opening ? err::kDeviceUnavailable : err::kDeviceFault;
    case EACCES:
    case EPERM:
      return err::kPermissionDenied;
    case EBUSY:
      return err::kDeviceUnavailable;
    case ETIMEDOUT:
      return err::kDeviceTimeout;
    default:
      return err::kDeviceFault;
  }
}

Status DeviceTarget::closeAfterFailure(Status failure) {
  if (fd_ >= 0) os().close(fd_);
  fd_ = -1;
  return failure;
}

Status DeviceTarget::write(std::string_view bytes) {
  if (fd_ < 0) {
    // Non-blocking, so neither the open nor a write can hang on a printer
    // that is switched off; O_NOCTTY keeps a serial printer from becoming
    // the program's terminal.
    fd_ = os().open(path_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd_ < 0) return Status::Fail(CodeOf(errno, /*opening=*/true));
  }
  const Status written = WriteWithTimeout(
      os(), fd_, bytes, timeoutMs_, [](int e) { return CodeOf(e, /*opening=*/false); },
      abortCheck());
  return written.ok() ? written : closeAfterFailure(written);
}

Status DeviceTarget::finish() {
  if (fd_ < 0) return Status::Ok();
  const int fd = fd_;
  fd_ = -1;
  if (os().close(fd) != 0 && errno != EINTR) return Status::Fail(CodeOf(errno, false));
  return Status::Ok();
}

}  // namespace vel
