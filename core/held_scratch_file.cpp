#include "core/held_scratch_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "core/scratch_file.h"

namespace vel {
namespace {

namespace fs = std::filesystem;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True while some open file holds a lock on `path` that a shared one
// conflicts with: the exclusive lock of the copy that owns it. The shared
// lock taken to ask is dropped at once; a copy starting in that instant
// only moves on to the next name.
bool LockedByACopy(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  const bool locked = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);  // also drops the shared lock when it was taken
  return locked;
}

// The folders whose scratch names may be the file: the one the path names
// and, through symbolic links, the one the file really lies in.
std::vector<fs::path> FoldersOf(const std::string& hostPath) {
  std::vector<fs::path> folders{fs::path(hostPath).parent_path()};
  std::error_code ec;
  const fs::path real = fs::canonical(hostPath, ec);
  if (!ec && real.parent_path() != folders.front()) folders.push_back(real.parent_path());
  if (folders.front().empty()) folders.front() = ".";
  return folders;
}

}  // namespace

bool IsHeldScratchFile(const std::string& hostPath) {
  struct stat target {};
  if (hostPath.empty() || stat(hostPath.c_str(), &target) != 0) return false;
  if (!S_ISREG(target.st_mode)) return false;
  for (const fs::path& folder : FoldersOf(hostPath)) {
    for (int n = 0; n < ScratchFile::kNameCount; ++n) {
      const std::string scratch = (folder / ScratchFile::FileName(n)).string();
      struct stat named {};
      if (stat(scratch.c_str(), &named) != 0 || !SameFile(named, target)) continue;
      if (LockedByACopy(scratch)) return true;
    }
  }
  return false;
}

}  // namespace vel
