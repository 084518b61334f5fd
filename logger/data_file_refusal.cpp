#include "logger/data_file_refusal.h"

#include <filesystem>

#include "core/held_scratch_file.h"
#include "core/scratch_file.h"
#include "logger/logger_settings_file.h"

namespace vel {
namespace {

namespace fs = std::filesystem;

bool SameNameButForCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

// True when `host` is the file `reserved`, or would become it: names are
// looked up without regard to case, so a later write of `reserved` would
// find a file of the same name in the same folder.
bool IsOrBecomes(const fs::path& host, const fs::path& reserved) {
  std::error_code ec;
  if (fs::equivalent(host, reserved, ec)) return true;
  return SameNameButForCase(host.filename().string(), reserved.filename().string()) &&
         fs::equivalent(host.parent_path(), reserved.parent_path(), ec);
}

// Where a write to `host` lands: symbolic links followed by hand, since a
// link to a file not made yet makes that file.
fs::path WrittenPath(fs::path host) {
  std::error_code ec;
  for (int depth = 0; depth < 16 && fs::is_symlink(host, ec); ++depth) {
    const fs::path target = fs::read_symlink(host, ec);
    if (ec) break;
    host = target.is_absolute() ? target : host.parent_path() / target;
  }
  return host;
}

bool IsAScratchName(Files& files, const fs::path& written) {
  const fs::path folder = files.currentDirectory();
  for (int n = 0; n < ScratchFile::kNameCount; ++n) {
    if (IsOrBecomes(written, folder / ScratchFile::FileName(n))) return true;
  }
  return IsHeldScratchFile(written.string());
}

}  // namespace

std::string DataFileRefusal(Files& files, const std::string& name) {
  const std::string host = files.hostPath(name);
  if (host.empty()) return "";
  const fs::path written = WrittenPath(host);
  const std::string settings = files.hostPath(kLoggerSettingsName);
  if (!settings.empty() && IsOrBecomes(written, settings)) {
    return name + " holds the settings of the program,";
  }
  if (IsAScratchName(files, written)) return name + " holds the entered data,";
  return "";
}

}  // namespace vel
