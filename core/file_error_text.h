#pragma once
// The file and disk error messages of data entry and the line save.

#include <string>

namespace vel {

enum class FileErrorUse {
  kDataEntry,  // unlisted codes: "An unexpected error has occured (" + code + ")"
  kLineSave,   // unlisted codes: "An unexpected error has occured"
};

/// The message for a classic failure code.
std::string FileErrorText(int code, FileErrorUse use);

}  // namespace vel
