#pragma once
// The controlling side of a pseudo-terminal: whoever holds it plays a
// device on a serial line, and the other side's path is opened like a
// serial port. Closing it makes the other side hang up, as when a cable is
// pulled out.

#include <string>

namespace vel {

class PseudoTerminal {
 public:
  PseudoTerminal() = default;
  ~PseudoTerminal() { close(); }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  /// Opens a new pseudo-terminal in raw mode (no echo, no translation).
  /// False when the system has none to give.
  bool open();
  /// Closes it; the other side then reads a hang-up.
  void close();
  bool isOpen() const { return fd_ >= 0; }
  /// The controlling descriptor (non-blocking).
  int fd() const { return fd_; }
  /// Path of the other side, such as /dev/pts/3.
  const std::string& devicePath() const { return devicePath_; }

 private:
  int fd_ = -1;
  std::string devicePath_;
};

}  // namespace vel
