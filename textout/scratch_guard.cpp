#include "textout/scratch_guard.h"

#include <filesystem>

#include "core/held_scratch_file.h"

namespace vel {

bool NamesScratchFile(Vel72k& program, const std::string& name) {
  const std::string host = program.platform.files.hostPath(name);
  if (host.empty()) return false;
  // Our own file also by a link from another folder, which the scan of the
  // scratch names of the path's folder cannot see.
  const std::string scratch = program.store.scratchPath();
  std::error_code ignored;
  if (!scratch.empty() && std::filesystem::equivalent(host, scratch, ignored)) return true;
  return IsHeldScratchFile(host);
}

}  // namespace vel
