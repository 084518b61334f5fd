#pragma once
// Where an HPGL stream goes: a plotter on a serial port, a printer port or
// a file. The stream is made of command lines; with the software handshake
// the device is asked for its free buffer space before each one.

#include <string>
#include <string_view>

#include "platform/status.h"

namespace vel {

class HpglOutput {
 public:
  virtual ~HpglOutput() = default;
  /// Writes one command line; CR LF is added.
  virtual Status writeLine(std::string_view line) = 0;
  /// Sends ESC ".B;" and reads the plotter's answer, its free buffer bytes.
  virtual Result<int> askFreeBuffer() = 0;
  /// Finishes the output (closes the file, ends the print job).
  virtual Status close() = 0;
};

/// The free buffer space the plotter must report before a line is sent.
inline constexpr int kPlotterBufferNeeded = 80;

/// The device query of the software handshake.
inline constexpr std::string_view kBufferQuery = "\x1b.B;";

}  // namespace vel
