#include "platform/posix/serial_os.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vel {

namespace {

class SystemCalls final : public SerialOs {
 public:
  int open(const char* path, int flags) override { return ::open(path, flags); }
  int close(int fd) override { return ::close(fd); }
  ssize_t read(int fd, void* buffer, size_t size) override { return ::read(fd, buffer, size); }
  ssize_t write(int fd, const void* data, size_t size) override { return ::write(fd, data, size); }
  int poll(pollfd* fds, nfds_t count, int timeoutMs) override {
    return ::poll(fds, count, timeoutMs);
  }
  int ioctl(int fd, unsigned long request, void* arg) override { return ::ioctl(fd, request, arg); }
  int tcgetattr(int fd, termios* attributes) override { return ::tcgetattr(fd, attributes); }
  int tcsetattr(int fd, int when, const termios* attributes) override {
    return ::tcsetattr(fd, when, attributes);
  }
  int tcflush(int fd, int queue) override { return ::tcflush(fd, queue); }
  int flock(int fd, int operation) override { return ::flock(fd, operation); }
};

}  // namespace

SerialOs& SystemSerialOs() {
  // Stateless, so one shared instance is safe.
  static SystemCalls calls;
  return calls;
}

}  // namespace vel
