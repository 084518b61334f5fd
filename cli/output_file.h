#pragma once
// Where a subcommand's output goes: a file, written under a temporary name
// beside it and renamed into place only once complete, or standard output
// ("-"). An existing file is replaced only when the user says --force.

#include <string>

#include "cli/command_failure.h"

namespace vel::cli {

class OutputFile {
 public:
  /// `scratchFolder` holds the temporary file of standard output.
  OutputFile(std::string name, bool force, std::string scratchFolder);
  ~OutputFile();  // removes the temporary file unless committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Refuses an existing output without --force and makes the temporary
  /// file.
  MaybeFailure Prepare();
  /// The host path the writer is to write to.
  const std::string& writePath() const { return tempPath_; }
  /// Moves the complete output into place (or copies it to standard output).
  MaybeFailure Commit();
  /// The name the user gave, for messages.
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  bool force_;
  std::string scratchFolder_;
  std::string tempPath_;
  bool committed_ = false;
};

/// The lines of a whole file in the private folder, copied to standard
/// output; false when writing failed.
bool CopyToStandardOutput(const std::string& path);

}  // namespace vel::cli
