#pragma once
// What the copy screens keep while they are up, and the names they share.

#include <memory>
#include <string>
#include <vector>

#include "platform/serial_port.h"
#include "shell/vel72k.h"

namespace vel {

/// The temporary files of a fast transfer: DIRFILE as received, and the
/// disk files copied by the transfer.
inline constexpr const char* kDirectoryCopy = "VEL_V320.TMP";
inline constexpr const char* kCopiedList = "VEL_V322.TMP";

/// Codes of the family's other instruments, found as characters 2 and 3 of
/// the first line of a file they wrote.
inline constexpr const char* kOtherInstrumentCodes[] = {"31", "34", "38", "39"};

struct CopyState {
  bool fast = true;
  std::string port = "COM1";
  std::string requested;    // fast: "ALL" or one name; "" not set yet
  std::string diskFile;     // the copy in Polycorder format
  std::string createdFile;  // the data file made from it
  std::vector<std::string> copied;
  std::vector<std::string> missing;
  std::string otherInstruments;  // codes, each followed by a blank
  // The slow mode's last pair, for the "Formerly" lines.
  std::string formerDisk;
  std::string formerCreated;

  bool all() const { return requested == "ALL"; }
};

/// The copy screens' failure window: the message of the code and the code.
void ShowCopyFailure(ConsoleKit& kit, int code);

/// Deletes both temporary files (nothing when they are not there).
void RemoveCopyTemporaries(Files& files);

/// The name up to its first "." followed by ".K72".
std::string K72Name(const std::string& name);

/// Length of a file, 0 when it is not there or cannot be opened.
int64_t FileLength(Files& files, const std::string& name);

/// Names joined by blanks into lines of at most `width` characters.
std::vector<std::string> PackNames(const std::vector<std::string>& names, size_t width);

}  // namespace vel
