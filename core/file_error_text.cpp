#include "core/file_error_text.h"

#include <string_view>

namespace vel {
namespace {

struct ErrorText {
  int code;
  std::string_view text;
  bool dataEntry;  // listed for data entry; the line save lists every row
};

constexpr ErrorText kErrorTexts[] = {
    {52, "Bad file name", true},
    {53, "File not found", true},
    {57, "Device I/O error. You should probably format the disk", true},
    {61, "Disk full. Save the file to another disk", false},
    {64, "The drive/file name you specified was not correct", true},
    {68, "The drive you named is anavailable", true},
    {70, "Probably disk is write-protected", false},
    {71, "The drive was not ready. Check the drive !", true},
    {72, "Disk media error", true},
    {75, "Path/File access error", true},
    {76, "Path not found", true},
    {81, "Invalid name", true},
};

}  // namespace

std::string FileErrorText(int code, FileErrorUse use) {
  for (const ErrorText& entry : kErrorTexts) {
    if (entry.code != code) continue;
    if (use == FileErrorUse::kLineSave || entry.dataEntry) return std::string(entry.text);
  }
  if (use == FileErrorUse::kLineSave) return "An unexpected error has occured";
  return "An unexpected error has occured (" + std::to_string(code) + ")";
}

}  // namespace vel
