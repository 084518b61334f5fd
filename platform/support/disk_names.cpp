#include "platform/support/disk_names.h"

#include <algorithm>
#include <cstdint>

#include "platform/support/cp437.h"
#include "platform/support/dos_names.h"

namespace vel {

std::string ShownName(std::string_view diskName) {
  std::string shown;
  shown.reserve(diskName.size());
  for (size_t pos = 0; pos < diskName.size();) {
    const size_t at = pos;
    const long value = DecodeUtf8(diskName, pos);
    if (value < 0) {
      shown += diskName[at];  // a DOS byte: its CP437 character
      continue;
    }
    const int code = UnicodeToCp437(static_cast<char32_t>(value));
    shown += code < 0 ? kUnshownCharacterMark : static_cast<char>(code);
  }
  return shown;
}

std::string DiskName(std::string_view shownName) {
  std::string disk;
  disk.reserve(shownName.size());
  for (char c : shownName) {
    const auto code = static_cast<uint8_t>(c);
    // Below 128 the bytes are ASCII on both sides, controls included.
    if (code < 0x80) {
      disk += c;
    } else {
      AppendUtf8(disk, Cp437ToUnicode(code));
    }
  }
  return disk;
}

std::optional<std::string> PickDiskEntry(std::string_view wanted,
                                         const std::vector<std::string>& entries) {
  const std::string disk = DiskName(wanted);
  for (const std::string_view exact : {wanted, std::string_view(disk)}) {
    if (std::find(entries.begin(), entries.end(), exact) != entries.end()) {
      return std::string(exact);
    }
  }
  std::optional<std::string> best;
  for (const auto& entry : entries) {
    const bool matches =
        EqualsIgnoringCase(entry, wanted) || EqualsIgnoringCase(ShownName(entry), wanted);
    if (matches && (!best || LessIgnoringCase(entry, *best))) best = entry;
  }
  return best;
}

}  // namespace vel
