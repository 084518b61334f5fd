#pragma once
// The file service on the host's file system. Relative names resolve from
// the base directory, "A:" names from the directory the drive letter is
// mapped to; a name that does not exist exactly is looked up without regard
// to case, component by component, for reading and for writing alike, so
// "survey.k72" overwrites an existing "SURVEY.K72" rather than making a
// second file.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/posix/os_calls.h"
#include "platform/support/dos_names.h"

namespace vel {

struct FilesConfig {
  std::string baseDirectory;           // "" = the process's current directory
  std::map<char, std::string> drives;  // 'A' -> host directory
  const OsCalls* os = nullptr;         // nullptr = the real calls
};

/// The configuration with the drive letters set by the environment
/// (VEL72K_DRIVE_A .. VEL72K_DRIVE_Z) where `config` does not map them.
FilesConfig WithDrivesFromEnvironment(FilesConfig config = {});

class PosixFiles final : public Files {
 public:
  explicit PosixFiles(FilesConfig config = {});

  Result<std::unique_ptr<File>> open(std::string_view name, OpenMode mode,
                                     int recordLength = 128) override;
  Status remove(std::string_view name) override;
  bool exists(std::string_view name) override;
  Result<std::vector<FoundFile>> find(std::string_view pattern) override;
  std::string currentDirectory() override;
  std::string hostPath(std::string_view name) override;
  Status replaceWhole(std::string_view name, std::string_view contents) override;

 private:
  // The host directory a parsed name starts from; 68 for an unmapped drive.
  Result<std::string> rootOf(const DosName& name);
  // The host path of a name, with the case fallback applied.
  Result<std::string> resolve(std::string_view name);
  const OsCalls& os() const;

  std::string baseDirectory_;
  std::map<char, std::string> drives_;
  const OsCalls* os_;
};

}  // namespace vel
