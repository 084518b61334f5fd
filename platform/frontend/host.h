#pragma once
// Choosing and building a front end: the command line's platform options,
// and the host that owns every platform service for one run.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace vel {

struct PlatformOptions {
  std::string frontend;            // "", "sdl", "term" or "headless" ("" = choose)
  std::string keysScript;          // headless: a file, or "-" for standard input
  std::string clock = "virtual";   // headless: "virtual" or "real"
  std::string clockStart;          // virtual clock start "mm-dd-yyyy hh:mm:ss" ("" = now)
  std::string dumpDir;             // headless: where snap:NAME and "end" go
  std::string adapter = "vga";     // headless: "vga", "ega", "cga" or "none"
  std::array<std::string, 4> com;  // device paths of COM1-COM4 ("" = default)
  std::array<std::string, 2> lpt;  // targets of LPT1-LPT2 ("" = default)
  std::string fontDir;             // where the console fonts are
  bool sound = true;
};

/// Takes the platform options out of `args` (argv without the program name),
/// leaving the program's own; VEL72K_COMn and VEL72K_LPTn fill ports the
/// command line does not name. False with a message on a bad option.
bool ParsePlatformOptions(std::vector<std::string>& args, PlatformOptions& options,
                          std::string& error);

/// Owns the platform services of one run.
class Host {
 public:
  virtual ~Host() = default;
  virtual Platform& platform() = 0;
  /// The run is ending (the program's own end, or the script used up):
  /// headless writes its last snapshot "end"; other front ends restore the
  /// terminal or close the window.
  virtual void finish() = 0;
};

/// Builds the host for the options; `program` is "vel72krt" or "rec72krt".
/// nullptr with a message when the front end cannot start.
std::unique_ptr<Host> CreateHost(const PlatformOptions& options, std::string_view program,
                                 std::string& error);

}  // namespace vel
