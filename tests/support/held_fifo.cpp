#include "tests/support/held_fifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vel::testing {

HeldFifo::HeldFifo(const std::string& path, const std::string& contents) {
  if (::mkfifo(path.c_str(), 0600) != 0) return;
  // Linux lets one descriptor hold both ends of a FIFO.
  fd_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) return;
  if (::write(fd_, contents.data(), contents.size()) != static_cast<ssize_t>(contents.size())) {
    ::close(fd_);
    fd_ = -1;
  }
}

HeldFifo::~HeldFifo() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace vel::testing
