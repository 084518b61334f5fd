// polycorder-sim: plays the Polycorder field logger on a serial line for
// the processing program's copy, upload and line test. Without --device it
// opens a pseudo-terminal and prints the path of its other side on the
// first line of stdout; point vel72krt's COM1 there. It serves the files of
// a folder; commands come on stdin, one a line (see --help).

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/posix/device_link.h"
#include "platform/posix/serial_termios.h"
#include "sim/polycorder_device.h"
#include "sim/sim_commands.h"
#include "sim/sim_line.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: polycorder-sim [--device PATH | --link PATH] [--folder DIR] [--baud N]\n"
    "                      [--model 720|516]\n"
    "  --device PATH  talk on this serial device instead of a pseudo-terminal\n"
    "  --link PATH    keep a symbolic link at PATH to the pseudo-terminal (it changes after\n"
    "                 a hangup); give PATH to vel72krt as --com1. PATH must be new or a\n"
    "                 symbolic link: nothing else is replaced\n"
    "  --folder DIR   the Polycorder's files (default: the current folder); a file named\n"
    "                 DIRFILE is the directory, else every file is listed. Files received\n"
    "                 in mode 3-2 are written there\n"
    "  --baud N       line speed the characters are paced at (default 9600; 1200 for 516)\n"
    "  --model N      720 (9600 baud, 8 data bits) or 516 (1200 baud, 7 data bits)\n"
    "commands on stdin:\n"
    "  mode off|dump|terminal  no program / the dump program (READY) / mode 7-3\n"
    "  send NAME       mode 2-2: a line of NAME for each \"A\"\n"
    "  receive NAME    mode 3-2: asks for lines with CR until \"#\", stores NAME\n"
    "  stall SECONDS   sends nothing for that long    noise N   sends N random bytes\n"
    "  stallafter LINES SECONDS   the next file pauses after that many lines\n"
    "  drop N          the next N characters waiting are lost\n"
    "  dirfile off|on  DIRFILE missing or there       remove NAME  a file erased\n"
    "  type TEXT       mode 7-3: TEXT and CR sent     hangup [SECONDS]   quit\n"
    "  echo on|off     mode 3-2: each line received is sent back first\n"
    "  --help  this text;  --version  the simulator's version\n";

struct Options {
  std::string device;
  std::string link;
  std::string folder = ".";
  int baud = 0;
  int model = 720;
};

// How often the line is looked at for characters from the PC.
constexpr double kLookS = 0.004;

// Seconds of the system's real-time clock, for the events in the log.
bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--device" && hasValue) {
      o.device = argv[++i];
    } else if (arg == "--link" && hasValue) {
      o.link = argv[++i];
    } else if (arg == "--folder" && hasValue) {
      o.folder = argv[++i];
    } else if (arg == "--baud" && hasValue) {
      o.baud = std::atoi(argv[++i]);
      if (!vel::BaudSpeed(o.baud)) return false;
    } else if (arg == "--model" && hasValue) {
      o.model = std::atoi(argv[++i]);
      if (o.model != 720 && o.model != 516) return false;
    } else {
      return false;
    }
  }
  if (o.baud == 0) o.baud = o.model == 516 ? 1200 : 9600;
  return o.device.empty() || o.link.empty();
}

// The regular files of the folder, read whole (a file too big for a
// hand-held logger is left out).
vel::PolycorderFiles LoadFolder(const std::string& folder, bool& ok) {
  vel::PolycorderFiles files;
  std::error_code ec;
  ok = fs::is_directory(folder, ec);
  if (!ok) return files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec) || entry.file_size(ec) > 4 * 1024 * 1024) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    files[entry.path().filename().string()] = vel::SplitPolycorderLines(text.str());
  }
  return files;
}

// A received file goes into the folder, under its bare name only.
void StoreReceived(const std::string& folder, const std::string& name,
                   const std::vector<std::string>& lines) {
  const std::string bare = fs::path(name).filename().string();
  if (bare.empty() || bare == "." || bare == "..") return;
  std::ofstream out(fs::path(folder) / bare, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
  std::cerr << "received " << bare << " (" << lines.size() << " lines)\n";
}

int Run(const Options& options, vel::PolycorderFiles files) {
  vel::SimLine line(
      {"polycorder-sim", options.device, options.link, options.baud, options.model == 516 ? 7 : 8});
  if (const int failed = line.open()) {
    if (failed == 1) std::perror("polycorder-sim: line");
    return failed;
  }
  vel::PolycorderDevice device(std::move(files), options.baud, vel::MonotonicSeconds());
  size_t shown = 0;
  bool stdinOpen = true;
  bool lineHungUp = false;
  double reopenAtS = -1;
  std::string commands;
  for (;;) {
    const double now = vel::MonotonicSeconds();
    if (reopenAtS >= 0 && now >= reopenAtS) {
      if (const int failed = line.open()) return failed;
      reopenAtS = -1;
      std::cerr << "line back\n";
    }
    if (reopenAtS < 0) {
      device.receive(line.read(), now);
      line.send(device.dueBytes(now));
    }
    for (const std::string& event : device.takeEvents()) {
      std::fprintf(stderr, "%.6f %s\n", vel::WallSeconds(), event.c_str());
    }
    for (; shown < device.shown().size(); ++shown) {
      std::cerr << "shown: " << device.shown()[shown] << "\n";
    }
    if (auto [name, lines] = device.takeReceived(); !name.empty()) {
      StoreReceived(options.folder, name, lines);
    }
    // The line is polled with stdin; a pseudo-terminal nobody has opened
    // polls as hung up all the time, and is then only looked at every few
    // milliseconds.
    const double next = device.secondsToNext(now);
    double waitS = next >= 0 ? std::min(next, kLookS) : kLookS;
    if (reopenAtS >= 0) waitS = std::min(waitS, std::max(0.0, reopenAtS - now));
    const bool watchLine = reopenAtS < 0 && line.fd() >= 0 && !lineHungUp;
    if (watchLine) waitS = next >= 0 ? next : 1.0;
    pollfd fds[2] = {{stdinOpen ? STDIN_FILENO : -1, POLLIN, 0},
                     {watchLine ? line.fd() : -1, POLLIN, 0}};
    const int timeoutMs = static_cast<int>(std::ceil(std::max(waitS, 0.001) * 1000));
    lineHungUp = false;
    if (::poll(fds, 2, timeoutMs) <= 0) continue;
    if (fds[1].revents & (POLLHUP | POLLERR)) lineHungUp = true;
    if (fds[0].revents & (POLLIN | POLLHUP)) stdinOpen = vel::ReadStdinCommands(commands);
    while (const std::optional<std::string> command = vel::NextCommand(commands)) {
      const vel::DeviceCommandResult result = device.Command(*command, vel::MonotonicSeconds());
      if (!result.message.empty()) std::cerr << result.message << "\n";
      if (result.quit) {
        line.removeLink();
        return 0;
      }
      if (result.hangUpSeconds >= 0) {
        line.close();
        reopenAtS = vel::MonotonicSeconds() + result.hangUpSeconds;
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (auto answered = vel::AnswerHelpOrVersion(argc, argv, "polycorder-sim", VEL_VERSION, kUsage)) {
    return *answered;
  }
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << kUsage;
    return 2;
  }
  if (!vel::LinkPathTaken("polycorder-sim", options.link)) return 2;
  bool ok = true;
  vel::PolycorderFiles files = LoadFolder(options.folder, ok);
  if (!ok) {
    std::cerr << "polycorder-sim: " << options.folder << ": not a folder\n";
    return 2;
  }
  return Run(options, std::move(files));
}
