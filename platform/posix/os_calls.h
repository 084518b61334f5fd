#pragma once
// The operating-system calls under the file service, the printers and the
// serial ports, as a replaceable set so tests can make the n-th write find a
// full disk, a read fail with an I/O error or a modem line stay low. Calls
// return what the POSIX call returns and leave the reason in errno.

#include <poll.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <termios.h>

#include <functional>

namespace vel {

struct OsCalls {
  std::function<int(const char* path, int flags, mode_t mode)> open;
  std::function<ssize_t(int fd, void* buffer, size_t count)> read;
  std::function<ssize_t(int fd, const void* buffer, size_t count)> write;
  std::function<int(int fd)> close;
  std::function<off_t(int fd, off_t offset, int whence)> lseek;
  std::function<int(int fd, struct stat* info)> fstat;
  /// fcntl with an integer argument (F_GETFL, F_SETFL).
  std::function<int(int fd, int command, int argument)> fcntl;
  std::function<int(int fd)> fdatasync;
  std::function<int(int fd, off_t length)> ftruncate;
  std::function<int(const char* path)> unlink;
  std::function<int(const char* from, const char* to)> rename;
  // The serial line's own calls.
  std::function<int(pollfd* fds, nfds_t count, int timeoutMs)> poll;
  /// ioctl with a pointer argument (nullptr where the request takes none).
  std::function<int(int fd, unsigned long request, void* argument)> ioctl;
  std::function<int(int fd, termios* attributes)> tcgetattr;
  std::function<int(int fd, int when, const termios* attributes)> tcsetattr;
  std::function<int(int fd, int queue)> tcflush;
  std::function<int(int fd, int operation)> flock;
};

/// The real calls of the running system.
const OsCalls& RealOsCalls();

/// Which way the data was going when a call failed: a refused permission
/// reads as 70 when writing and 75 when reading.
enum class Access { kRead, kWrite };

/// The classic failure code for an errno value. `directoryMissing` turns a
/// "no such file" into "path not found".
int ClassicCodeFromErrno(int errnoValue, Access access, bool directoryMissing = false);

}  // namespace vel
