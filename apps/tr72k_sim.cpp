// tr72k-sim: plays the TR72K instrument on a serial line for the logger.
// Without --device it opens a pseudo-terminal and prints the path of its
// other side on the first line of stdout; point the logger's COM1 there.
// Commands come on stdin, one a line (see --help).

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/posix/device_link.h"
#include "platform/posix/serial_termios.h"
#include "platform/serial_port.h"
#include "sim/instrument_sim.h"
#include "sim/sim_commands.h"
#include "sim/sim_line.h"
#include "sim/sim_pacer.h"

namespace {

constexpr const char* kUsage =
    "usage: tr72k-sim [--device PATH | --link PATH] [--values FILE] [--rate N] [--baud N]\n"
    "                 [--trace FILE]\n"
    "  --device PATH  send on this serial device (9600,N,8,1) instead of a pseudo-terminal\n"
    "  --link PATH    keep a symbolic link at PATH to the pseudo-terminal (it changes after\n"
    "                 a hangup); give PATH to the logger as --com1. PATH must be new or a\n"
    "                 symbolic link: nothing else is replaced\n"
    "  --values FILE  lines \"cond inphase\" (mS/m, ppt) sent in turn instead of the profile\n"
    "  --rate N       records a second (default 10)\n"
    "  --baud N       line speed the characters are paced at (default 9600)\n"
    "  --trace FILE   a line \"SECONDS INDEX CONDCOUNT\" for every record when its last\n"
    "                 character has gone out (seconds of the system's real-time clock)\n"
    "commands on stdin: trigger [N] | mode V|H | range 0-3 | fine on|off | stall SECONDS |\n"
    "                   noise N | hangup [SECONDS] | quit\n"
    "  --help           this text;  --version  the simulator's version\n";

struct Options {
  std::string device;
  std::string link;
  std::string valuesFile;
  std::string traceFile;
  double rate = 10;
  int baud = 9600;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--device" && hasValue) {
      options.device = argv[++i];
    } else if (arg == "--link" && hasValue) {
      options.link = argv[++i];
    } else if (arg == "--values" && hasValue) {
      options.valuesFile = argv[++i];
    } else if (arg == "--trace" && hasValue) {
      options.traceFile = argv[++i];
    } else if (arg == "--rate" && hasValue) {
      options.rate = std::atof(argv[++i]);
      if (options.rate <= 0 || options.rate > 100) return false;
    } else if (arg == "--baud" && hasValue) {
      options.baud = std::atoi(argv[++i]);
      if (!vel::BaudSpeed(options.baud)) return false;
    } else {
      return false;
    }
  }
  return options.device.empty() || options.link.empty();
}

// Tells when each record has gone out in full, on the wall clock, so that a
// measurement can set it against the times at which the logger acts.
class RecordTrace {
 public:
  explicit RecordTrace(const std::string& path) {
    if (!path.empty()) out_.open(path, std::ios::trunc);
  }
  bool ok() const { return !out_.fail(); }

  void queued(size_t bytesBefore, size_t recordBytes, long index, int condCount) {
    if (out_.is_open()) pending_.push_back({bytesBefore + recordBytes, index, condCount});
  }

  void sent(size_t totalBytes) {
    if (!out_.is_open()) return;
    size_t done = 0;
    while (done < pending_.size() && pending_[done].endOffset <= totalBytes) {
      char line[64];
      std::snprintf(line, sizeof line, "%.6f %ld %d\n", vel::WallSeconds(), pending_[done].index,
                    pending_[done].condCount);
      out_ << line;
      ++done;
    }
    if (done == 0) return;
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(done));
    out_.flush();
  }

  // What was queued but not sent is lost with the line.
  void dropPending() { pending_.clear(); }

 private:
  struct Pending {
    size_t endOffset;
    long index;
    int condCount;
  };
  std::ofstream out_;
  std::vector<Pending> pending_;
};

std::vector<vel::SimValues> LoadValues(const std::string& path, bool& ok) {
  ok = true;
  if (path.empty()) return {};
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  int badLine = 0;
  const auto values = in ? vel::ParseSimValues(text.str(), badLine) : std::nullopt;
  if (!values || values->empty()) {
    std::cerr << "tr72k-sim: " << path;
    if (badLine) std::cerr << " line " << badLine << ": expected \"cond inphase\"";
    std::cerr << (in ? "" : ": cannot read") << "\n";
    ok = false;
    return {};
  }
  return *values;
}

// Reads the commands that have come on stdin; false when stdin has ended.
int Run(const Options& options, std::vector<vel::SimValues> values) {
  vel::InstrumentSim sim(std::move(values), static_cast<unsigned>(std::time(nullptr)));
  vel::SimLine line({"tr72k-sim", options.device, options.link, options.baud, 8});
  if (const int failed = line.open()) {
    if (failed == 1) {
      std::perror(options.device.empty() ? "tr72k-sim: pseudo-terminal" : options.device.c_str());
    }
    return failed;
  }
  vel::SimPacer pacer(options.rate, options.baud, vel::MonotonicSeconds());
  RecordTrace trace(options.traceFile);
  if (!trace.ok()) {
    std::perror(options.traceFile.c_str());
    return 1;
  }
  size_t queuedBytes = 0, sentBytes = 0;
  long recordIndex = 0;
  bool stdinOpen = true;
  double reopenAtS = -1;  // >= 0 while hung up
  std::string commands;
  for (;;) {
    const double now = vel::MonotonicSeconds();
    if (reopenAtS >= 0 && now >= reopenAtS) {
      if (const int failed = line.open()) return failed;
      reopenAtS = -1;
      std::cerr << "line back\n";
    }
    if (reopenAtS < 0) {
      if (pacer.recordDue(now)) {
        const int condCount = sim.condCount(sim.nextValues());
        const std::string bytes = sim.NextRecord(now);
        // Noise comes first; the record is the last 13 characters.
        if (!bytes.empty()) trace.queued(queuedBytes, bytes.size(), recordIndex++, condCount);
        queuedBytes += bytes.size();
        pacer.queue(bytes, now);
      }
      const std::string due = pacer.dueBytes(now);
      line.send(due);
      sentBytes += due.size();
      trace.sent(sentBytes);
      line.read();  // nobody talks to the instrument: dropped
    }

    double waitS = reopenAtS >= 0 ? reopenAtS - now : pacer.secondsToNext(now);
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int timeoutMs = static_cast<int>(std::ceil(std::max(waitS, 0.001) * 1000));
    if (::poll(&input, stdinOpen ? 1 : 0, timeoutMs) <= 0) continue;
    if (input.revents & (POLLIN | POLLHUP)) stdinOpen = vel::ReadStdinCommands(commands);
    while (const std::optional<std::string> command = vel::NextCommand(commands)) {
      const vel::SimCommandResult result = sim.Command(*command, vel::MonotonicSeconds());
      if (!result.message.empty()) std::cerr << result.message << "\n";
      if (result.quit) {
        line.removeLink();
        return 0;
      }
      if (result.hangUpSeconds >= 0) {
        line.close();
        pacer.clear();
        trace.dropPending();
        queuedBytes = sentBytes;
        reopenAtS = vel::MonotonicSeconds() + result.hangUpSeconds;
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (auto answered = vel::AnswerHelpOrVersion(argc, argv, "tr72k-sim", VEL_VERSION, kUsage)) {
    return *answered;
  }
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << kUsage;
    return 2;
  }
  if (!vel::LinkPathTaken("tr72k-sim", options.link)) return 2;
  bool ok = true;
  auto values = LoadValues(options.valuesFile, ok);
  if (!ok) return 2;
  return Run(options, std::move(values));
}
