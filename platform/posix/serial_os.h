#pragma once
// The operating-system calls under the POSIX serial back end. Tests put a
// stand-in here to make a line die (EIO) or a modem line stay low; the
// program uses SystemSerialOs(). Calls return what the POSIX call returns
// and leave the reason in errno.

#include <poll.h>
#include <sys/types.h>
#include <termios.h>

namespace vel {

class SerialOs {
 public:
  virtual ~SerialOs() = default;
  virtual int open(const char* path, int flags) = 0;
  virtual int close(int fd) = 0;
  virtual ssize_t read(int fd, void* buffer, size_t size) = 0;
  virtual ssize_t write(int fd, const void* data, size_t size) = 0;
  virtual int poll(pollfd* fds, nfds_t count, int timeoutMs) = 0;
  virtual int ioctl(int fd, unsigned long request, void* arg) = 0;
  virtual int tcgetattr(int fd, termios* attributes) = 0;
  virtual int tcsetattr(int fd, int when, const termios* attributes) = 0;
  virtual int tcflush(int fd, int queue) = 0;
  virtual int flock(int fd, int operation) = 0;
};

/// The real calls.
SerialOs& SystemSerialOs();

}  // namespace vel
