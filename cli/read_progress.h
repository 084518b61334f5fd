#pragma once
// The reading of a session's input files on its progress line: the OS calls
// under the session's files, with every read of a regular file opened for
// reading counted against that file's length (files under 64 KiB, such as
// the settings files, are left out). When the line is not shown
// the session keeps the real calls, unwrapped. Closing the file ends its
// reading; the work on it goes on.

#include <string>

#include "cli/progress_line.h"
#include "platform/posix/os_calls.h"

namespace vel::cli {

class ReadProgress {
 public:
  /// Files in `privateFolder` are named without it ("standard input" for
  /// the copies of standard input).
  ReadProgress(ProgressLine& line, std::string privateFolder);
  ReadProgress(const ReadProgress&) = delete;
  ReadProgress& operator=(const ReadProgress&) = delete;

  /// The calls for the session's files; nullptr: the real ones.
  const OsCalls* calls() const { return line_.enabled() ? &calls_ : nullptr; }

 private:
  void Opened(int fd, const char* path, int flags);
  std::string NameOf(const std::string& path) const;

  ProgressLine& line_;
  std::string privateFolder_;
  OsCalls calls_;
  int fd_ = -1;  // the file being read
};

}  // namespace vel::cli
