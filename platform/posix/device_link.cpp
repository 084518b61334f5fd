#include "platform/posix/device_link.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/posix/os_calls.h"

namespace vel {

namespace {

constexpr int kMaxTempAttempts = 100;

std::string LinkTarget(const std::string& path) {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
  return n < 0 ? std::string() : std::string(buffer, static_cast<size_t>(n));
}

// A fresh link beside `path`, under a name nothing else has: the link is
// made there first and then renamed over `path`. "" when none could be made.
std::string MakeTemporaryLink(const std::string& path, const std::string& target, int& error) {
  for (int attempt = 0; attempt < kMaxTempAttempts; ++attempt) {
    const std::string temp =
        path + "." + std::to_string(::getpid()) + "." + std::to_string(attempt) + ".new";
    if (::symlink(target.c_str(), temp.c_str()) == 0) return temp;
    error = errno;
    if (error != EEXIST) return "";
  }
  return "";
}

}  // namespace

Status CheckLinkPath(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return Status::Ok();
    return Status::Fail(ClassicCodeFromErrno(errno, Access::kWrite));
  }
  return S_ISLNK(info.st_mode) ? Status::Ok() : Status::Fail(err::kFileExists);
}

Status PlaceDeviceLink(const std::string& path, const std::string& target) {
  Status st = CheckLinkPath(path);
  if (!st.ok()) return st;
  int error = EEXIST;
  const std::string temp = MakeTemporaryLink(path, target, error);
  if (temp.empty()) return Status::Fail(ClassicCodeFromErrno(error, Access::kWrite));
  // Checked again just before the rename: the path may have been taken
  // meanwhile.
  st = CheckLinkPath(path);
  if (st.ok() && ::rename(temp.c_str(), path.c_str()) != 0) {
    st = Status::Fail(ClassicCodeFromErrno(errno, Access::kWrite));
  }
  if (!st.ok()) ::unlink(temp.c_str());
  return st;
}

void RemoveDeviceLink(const std::string& path, const std::string& target) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return;
  if (LinkTarget(path) == target) ::unlink(path.c_str());
}

}  // namespace vel
