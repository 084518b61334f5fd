#pragma once
// Keys are DOS keys: a character, or the character 0 followed by the scan
// code of an extended key. A key is handed over as a text of one or two
// bytes, the way the classic INKEY$ did.

#include <cstdint>
#include <string>
#include <string_view>

namespace vel {

/// Scan codes of the extended keys the suite uses.
namespace scan {
inline constexpr int kF1 = 59;
inline constexpr int kF2 = 60;
inline constexpr int kF3 = 61;
inline constexpr int kF4 = 62;
inline constexpr int kF5 = 63;
inline constexpr int kF6 = 64;
inline constexpr int kF7 = 65;
inline constexpr int kF8 = 66;
inline constexpr int kF9 = 67;
inline constexpr int kF10 = 68;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPgUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPgDn = 81;
inline constexpr int kIns = 82;
inline constexpr int kDel = 83;
inline constexpr int kCtrlLeft = 115;
inline constexpr int kCtrlRight = 116;
inline constexpr int kCtrlPgUp = 132;
inline constexpr int kCtrlPgDn = 118;
inline constexpr int kCtrlUp = 141;
inline constexpr int kCtrlDown = 145;
inline constexpr int kAltUp = 152;
inline constexpr int kAltDown = 160;
inline constexpr int kAltPgUp = 153;
inline constexpr int kAltPgDn = 161;
}  // namespace scan

/// The plain keys the screens treat specially, as their one byte.
namespace keys {
inline constexpr char kBackspace = '\b';
inline constexpr char kEnter = '\r';
inline constexpr char kEsc = '\x1b';
/// What the one-line editors answer after Esc.
inline constexpr std::string_view kEscText = "\x1b";
}  // namespace keys

/// True for the two-byte text of an extended key (0, then its scan code).
inline bool IsExtended(std::string_view key) {
  return key.size() == 2 && key[0] == '\0';
}

/// The scan code of an extended key; 0 for any other key.
inline int ScanCode(std::string_view key) {
  return IsExtended(key) ? static_cast<uint8_t>(key[1]) : 0;
}

/// True when the key is the one plain byte c.
inline bool IsKey(std::string_view key, char c) {
  return key.size() == 1 && key[0] == c;
}

/// True for Esc, and for the "\x1b" the editors answer after it.
inline bool IsEsc(std::string_view key) {
  return IsKey(key, keys::kEsc);
}

/// True for Enter.
inline bool IsEnter(std::string_view key) {
  return IsKey(key, keys::kEnter);
}

/// Makes the two-byte text of an extended key.
inline std::string ExtendedKey(int scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  /// The next key, or an empty text when none is waiting. A key whose first
  /// byte was taken by readByte() comes back as its remaining byte. When
  /// nothing is waiting the platform sleeps briefly, so a polling loop does
  /// not spin the processor.
  virtual std::string poll() = 0;
  /// Waits (sleeping) for the next key.
  virtual std::string read() = 0;
  /// Waits for one byte: an extended key gives 0 and leaves its scan code for
  /// the next poll(), read() or readByte().
  virtual char readByte() = 0;
};

}  // namespace vel
