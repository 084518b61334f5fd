#include "platform/frontend/command_line.h"

#include <string>
#include <vector>

#ifndef VEL_VERSION
#define VEL_VERSION "unknown"
#endif

namespace vel {
namespace {

std::string_view Purpose(std::string_view program) {
  if (program == "rec72krt")
    return "The field logger of the TR72K survey suite: reads the instrument on COM1 with a\n"
           "live graph and writes the data files.\n";
  return "The processing program of the TR72K survey suite: loads, plots, edits, lists and\n"
         "writes survey lines of data files (*.K72) in the current folder.\n";
}

constexpr const char* kOptions =
    "Options:\n"
    "  --frontend sdl|term|headless\n"
    "                    the desktop window, the terminal, or a scripted run (default:\n"
    "                    the window when a display is there, else the terminal)\n"
    "  --headless        the same as --frontend headless\n"
    "  --keys SCRIPT     headless: the key script, a file or - for standard input\n"
    "  --clock virtual|real\n"
    "                    headless: a virtual clock that moves only while the program\n"
    "                    waits (default), or the real one\n"
    "  --clock-start \"mm-dd-yyyy hh:mm:ss\"\n"
    "                    headless: where the virtual clock starts (default: now)\n"
    "  --dump DIR        headless: where snap:NAME and the last snapshot \"end\" go\n"
    "  --adapter vga|ega|cga|none\n"
    "                    headless: the graphics adapter to pretend (default vga)\n"
    "  --com1 PATH ... --com4 PATH\n"
    "                    the device behind COM1-COM4 (default /dev/ttyS0-3)\n"
    "  --lpt1 TARGET, --lpt2 TARGET\n"
    "                    where printer output goes: a file (appended to), a device\n"
    "                    (/dev/usb/lp0), or \"|lp -d NAME -o raw\", a command run\n"
    "                    without a shell that gets the bytes on its standard input\n"
    "  --font-dir DIR    where the console fonts are (default /usr/share/consolefonts)\n"
    "  --no-sound        no beeps\n"
    "  --help            this text\n"
    "  --version         the program's version\n"
    "Options take their value as --name VALUE or --name=VALUE.\n"
    "\n"
    "Environment:\n"
    "  VEL72K_COM1 ... VEL72K_COM4, VEL72K_LPT1, VEL72K_LPT2\n"
    "                    the same as the port options, when those are not given\n"
    "  VEL72K_DRIVE_A ... VEL72K_DRIVE_Z\n"
    "                    the folder a drive letter in a file name stands for\n";

// --help or --version anywhere before "--" answers at once, whatever else
// the line holds, so a user can always ask.
std::optional<std::string> InfoRequest(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h" || arg == "--version") return arg;
  }
  return std::nullopt;
}

}  // namespace

std::string ProgramUsage(std::string_view program) {
  std::string text = "usage: " + std::string(program) + " [OPTIONS]\n";
  if (program == "vel72krt") text += "       vel72krt SUBCOMMAND [ARGUMENTS]\n";
  text += Purpose(program);
  if (program == "vel72krt") {
    text +=
        "Subcommands, without a screen: check, list, contour, gps-merge, convert, plot,\n"
        "preview (vel72krt SUBCOMMAND --help tells each one's arguments).\n";
  }
  text += "\n";
  text += kOptions;
  return text;
}

std::string ProgramVersion(std::string_view program) {
  return std::string(program) + " " + VEL_VERSION + "\n";
}

std::optional<int> StartFromCommandLine(int argc, char** argv, std::string_view program,
                                        std::unique_ptr<Host>& host, std::FILE* out,
                                        std::FILE* err) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (std::optional<std::string> asked = InfoRequest(args)) {
    const std::string text =
        *asked == "--version" ? ProgramVersion(program) : ProgramUsage(program);
    std::fputs(text.c_str(), out);
    return 0;
  }
  PlatformOptions options;
  std::string error;
  if (ParsePlatformOptions(args, options, error) && !args.empty())
    error = "unknown option " + args.front();
  if (!error.empty()) {
    std::fprintf(err, "%.*s: %s\n%s", static_cast<int>(program.size()), program.data(),
                 error.c_str(), ProgramUsage(program).c_str());
    return kExitUsage;
  }
  host = CreateHost(options, program, error);
  if (!host) {
    std::fprintf(err, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
                 error.c_str());
    return kExitCannotStart;
  }
  return std::nullopt;
}

}  // namespace vel
