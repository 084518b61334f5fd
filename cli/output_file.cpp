/*
 * Gives the subcommands an output that appears whole or not at all. Prepare checks the name and
 * makes an empty temporary file, the caller writes to writePath() and closes it, and Commit
 * renames it or copies it to standard output. The destructor clears up whatever was not renamed.
 */
#include "cli/output_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace vel::cli {
namespace {

std::string FolderOf(const std::string& name) {
  const std::filesystem::path parent = std::filesystem::path(name).parent_path();
  return parent.empty() ? "." : parent.string();
}

}  // namespace

OutputFile::OutputFile(std::string name, bool force, std::string scratchFolder)
    : name_(std::move(name)), force_(force), scratchFolder_(std::move(scratchFolder)) {}

// After a copy to standard output committed_ is still false, so that temporary file is removed
// here too.
OutputFile::~OutputFile() {
  if (!tempPath_.empty() && !committed_) unlink(tempPath_.c_str());
}

MaybeFailure OutputFile::Prepare() {
  if (name_.empty()) return CommandFailure{kExitUsage, "an output name is empty"};
  std::string folder = scratchFolder_;
  if (name_ != "-") {
    struct stat info {};
    // lstat does not follow links, so a symbolic link is refused even with --force.
    if (lstat(name_.c_str(), &info) == 0) {
      if (!S_ISREG(info.st_mode)) return BadInput(name_ + ": exists and is not a plain file");
      if (!force_) return BadInput(name_ + ": exists (use --force to replace it)");
    }
    folder = FolderOf(name_);
  }
  // Kept in the output's own folder because rename works only within one file system. mkstemp
  // replaces the X's in place.
  std::string pattern = folder + "/.vel72krt-out-XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return BadInput(name_ + ": cannot write in " + folder + ": " + std::strerror(errno));
  close(fd);
  tempPath_ = pattern;
  return std::nullopt;
}

MaybeFailure OutputFile::Commit() {
  if (name_ == "-") {
    if (!CopyToStandardOutput(tempPath_)) return BadInput("-: writing standard output failed");
    return std::nullopt;
  }
  // mkstemp made the file for the user alone; the output gets the usual
  // rights of a new file.
  const mode_t mask = umask(0);
  umask(mask);
  chmod(tempPath_.c_str(), 0666 & ~mask);
  if (std::rename(tempPath_.c_str(), name_.c_str()) != 0)
    return BadInput(name_ + ": cannot be written: " + std::strerror(errno));
  committed_ = true;
  return std::nullopt;
}

bool CopyToStandardOutput(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::cout << in.rdbuf();
  std::cout.flush();
  return static_cast<bool>(std::cout);
}

}  // namespace vel::cli
