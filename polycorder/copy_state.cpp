/*
 * Helpers shared by the copy screens: a failure window, removal of the two temporary files, and
 * small functions on names and file lengths.
 */
#include "polycorder/copy_state.h"

#include "polycorder/polycorder_error_text.h"

namespace vel {

void ShowCopyFailure(ConsoleKit& kit, int code) {
  kit.ShowMessageBox(1, PolycorderErrorText(code) + " (" + std::to_string(code) + ")", "", 10, 10);
}

void RemoveCopyTemporaries(Files& files) {
  for (const char* name : {kDirectoryCopy, kCopiedList}) {
    if (files.exists(name)) files.remove(name);
  }
}

std::string K72Name(const std::string& name) {
  // Without a "." the whole name is kept, so "SITE1" and "SITE1.DAT" both give "SITE1.K72".
  return name.substr(0, name.find('.')) + ".K72";
}

int64_t FileLength(Files& files, const std::string& name) {
  if (!files.exists(name)) return 0;
  Result<std::unique_ptr<File>> file = files.open(name, OpenMode::kInput);
  if (!file.ok()) return 0;
  Result<int64_t> length = (*file)->length();
  return length.ok() ? *length : 0;
}

std::vector<std::string> PackNames(const std::vector<std::string>& names, size_t width) {
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& name : names) {
    // The 1 is the joining blank: at width 10, "ABCD" takes a five-letter name but not a
    // six-letter one.
    if (!line.empty() && line.size() + 1 + name.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += line.empty() ? name.substr(0, width) : " " + name;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace vel
