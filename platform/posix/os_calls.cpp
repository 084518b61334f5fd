#include "platform/posix/os_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/status.h"

namespace vel {

namespace {
constexpr int kTooManyFiles = 67;
}  // namespace

const OsCalls& RealOsCalls() {
  static const OsCalls kReal{
      .open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
      .read = [](int fd, void* buffer, size_t count) { return ::read(fd, buffer, count); },
      .write = [](int fd, const void* buffer, size_t count) { return ::write(fd, buffer, count); },
      .close = [](int fd) { return ::close(fd); },
      .lseek = [](int fd, off_t offset, int whence) { return ::lseek(fd, offset, whence); },
      .fstat = [](int fd, struct stat* info) { return ::fstat(fd, info); },
      .fcntl = [](int fd, int command, int argument) { return ::fcntl(fd, command, argument); },
      .fdatasync = [](int fd) { return ::fdatasync(fd); },
      .ftruncate = [](int fd, off_t length) { return ::ftruncate(fd, length); },
      .unlink = [](const char* path) { return ::unlink(path); },
      .rename = [](const char* from, const char* to) { return std::rename(from, to); },
      .poll = [](pollfd* fds, nfds_t count,
                 int timeoutMs) { return ::poll(fds, count, timeoutMs); },
      .ioctl = [](int fd, unsigned long request,
                  void* argument) { return ::ioctl(fd, request, argument); },
      .tcgetattr = [](int fd, termios* attributes) { return ::tcgetattr(fd, attributes); },
      .tcsetattr = [](int fd, int when,
                      const termios* attributes) { return ::tcsetattr(fd, when, attributes); },
      .tcflush = [](int fd, int queue) { return ::tcflush(fd, queue); },
      .flock = [](int fd, int operation) { return ::flock(fd, operation); },
  };
  return kReal;
}

int ClassicCodeFromErrno(int errnoValue, Access access, bool directoryMissing) {
  switch (errnoValue) {
    case 0:
      return err::kNone;
    case ENOENT:
      return directoryMissing ? err::kPathNotFound : err::kFileNotFound;
    case ENOTDIR:
      return err::kPathNotFound;
    case EACCES:
    case EPERM:
      return access == Access::kWrite ? err::kPermissionDenied : err::kPathFileAccess;
    case EROFS:
      return err::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
      return err::kDiskFull;
    case EISDIR:
      return err::kPathFileAccess;
    case ENAMETOOLONG:
      return err::kBadFileName;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    case ENXIO:
    case ENODEV:
      return err::kDeviceUnavailable;
    default:
      return err::kDeviceIo;
  }
}

}  // namespace vel
