#include "platform/support/disk_names.h"

#include <algorithm>
#include <cstdint>

#include "platform/support/cp437.h"
#include "platform/support/dos_names.h"

namespace vel {

namespace {

// Length of the well-formed UTF-8 character at `pos` and its value; 0 when
// the bytes there are no UTF-8 character.
size_t Utf8Character(std::string_view s, size_t pos, char32_t& value) {
  const auto lead = static_cast<uint8_t>(s[pos]);
  const size_t length = lead < 0x80             ? 1
                        : (lead & 0xE0) == 0xC0 ? 2
                        : (lead & 0xF0) == 0xE0 ? 3
                        : (lead & 0xF8) == 0xF0 ? 4
                                                : 0;
  if (length == 0 || pos + length > s.size()) return 0;
  value = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<uint8_t>(s[pos + i]);
    if ((byte & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte & 0x3F);
  }
  // Overlong forms and surrogates are no characters either.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return 0;
  }
  return length;
}

}  // namespace

std::string ShownName(std::string_view diskName) {
  std::string shown;
  shown.reserve(diskName.size());
  for (size_t pos = 0; pos < diskName.size();) {
    char32_t value = 0;
    const size_t length = Utf8Character(diskName, pos, value);
    if (length == 0) {
      shown += diskName[pos++];  // a DOS byte: its CP437 character
      continue;
    }
    const int code = UnicodeToCp437(value);
    shown += code < 0 ? kUnshownCharacterMark : static_cast<char>(code);
    pos += length;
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
