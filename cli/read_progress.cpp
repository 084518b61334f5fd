#include "cli/read_progress.h"

#include <fcntl.h>

#include <filesystem>

namespace vel::cli {
namespace {

// A settings file read on the way is no new piece of work: the line goes
// on naming the data file the work is on.
constexpr off_t kSmallestShown = 64 * 1024;

}  // namespace

ReadProgress::ReadProgress(ProgressLine& line, std::string privateFolder)
    : line_(line), privateFolder_(std::move(privateFolder)), calls_(RealOsCalls()) {
  if (!line_.enabled()) return;
  const OsCalls& real = RealOsCalls();
  calls_.open = [this, &real](const char* path, int flags, mode_t mode) {
    const int fd = real.open(path, flags, mode);
    if (fd >= 0) Opened(fd, path, flags);
    return fd;
  };
  calls_.read = [this, &real](int fd, void* buffer, size_t count) {
    const ssize_t got = real.read(fd, buffer, count);
    if (fd == fd_ && got > 0) line_.Advance(got);
    return got;
  };
  calls_.close = [this, &real](int fd) {
    if (fd == fd_) {
      fd_ = -1;
      line_.Read();
    }
    return real.close(fd);
  };
}

void ReadProgress::Opened(int fd, const char* path, int flags) {
  if ((flags & O_ACCMODE) != O_RDONLY) return;
  struct stat info {};
  if (RealOsCalls().fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return;
  if (info.st_size < kSmallestShown) return;
  fd_ = fd;
  line_.Begin(NameOf(path), info.st_size);
}

// The files' service opens names resolved to whole paths: the user's are
// shown from the current folder again.
std::string ReadProgress::NameOf(const std::string& path) const {
  const std::string prefix = privateFolder_ + "/";
  if (!privateFolder_.empty() && path.rfind(prefix, 0) == 0) {
    const std::string name = path.substr(prefix.size());
    return name.rfind("STDIN", 0) == 0 ? "standard input" : name;
  }
  std::error_code failed;
  const std::string current = std::filesystem::current_path(failed).string() + "/";
  if (!failed && path.rfind(current, 0) == 0) return path.substr(current.size());
  return path;
}

}  // namespace vel::cli
