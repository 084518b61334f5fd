#include "platform/posix/pseudo_terminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace vel {

bool PseudoTerminal::open() {
  close();
  const int fd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  char name[128];
  if (grantpt(fd) != 0 || unlockpt(fd) != 0 || ptsname_r(fd, name, sizeof name) != 0) {
    ::close(fd);
    return false;
  }
  // Raw before anyone opens the other side: otherwise what is sent is
  // echoed back and line ends are translated.
  termios attributes{};
  if (tcgetattr(fd, &attributes) == 0) {
    cfmakeraw(&attributes);
    tcsetattr(fd, TCSANOW, &attributes);
  }
  fd_ = fd;
  devicePath_ = name;
  return true;
}

void PseudoTerminal::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  devicePath_.clear();
}

}  // namespace vel
