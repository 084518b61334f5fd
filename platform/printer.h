#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace vel {

/// Asked now and then while a write waits for the printer to take bytes;
/// true ends the write with err::kAborted. It must not block.
using PrinterAbortCheck = std::function<bool()>;

/// Parallel printer ports LPT1 and LPT2 as byte streams.
class Printer {
 public:
  virtual ~Printer() = default;
  /// Sends bytes to LPTn (n = 1 or 2). With a width set, CR LF is inserted
  /// after that many characters of one line.
  virtual Status write(int port, std::string_view bytes) = 0;
  /// Line width of LPTn; 255 means no limit.
  virtual void setWidth(int port, int width) = 0;
  /// Finishes what was sent (a print job is complete); the next write starts
  /// a new one.
  virtual Status finish(int port) = 0;
  /// The file an unmapped port writes into, so a screen can tell the user
  /// where the output went; empty when the port has a target of its own.
  virtual std::string unmappedFile(int /*port*/) const { return {}; }
  /// The check asked while writes wait (empty: they wait out their time-out).
  virtual void setAbortCheck(PrinterAbortCheck /*check*/) {}
};

}  // namespace vel
