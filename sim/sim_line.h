#pragma once
// The line a device simulator plays its device on: a new pseudo-terminal
// (its path printed on stdout, and kept behind a --link path when asked)
// or a given serial device.

#include <optional>
#include <string>

#include "platform/posix/pseudo_terminal.h"
#include "platform/status.h"

namespace vel {

struct SimLineOptions {
  std::string program;  // for messages: "tr72k-sim: ..."
  std::string device;   // empty: a pseudo-terminal
  std::string link;     // a symbolic link kept to the pseudo-terminal
  int baud = 9600;
  int dataBits = 8;
};

/// Tells on stderr why a --link path was refused.
void ReportLinkRefused(const std::string& program, const std::string& path, Status st);

/// A simulator's --help or --version anywhere on its command line: the
/// usage or "PROGRAM VERSION" on stdout and the exit code 0; nothing when
/// neither is there.
std::optional<int> AnswerHelpOrVersion(int argc, char** argv, const std::string& program,
                                       const std::string& version, const std::string& usage);

/// False, after the reason on stderr, when a --link path is given and is
/// not the simulator's to replace. Asked before anything else, so a slip of
/// the option costs nothing.
bool LinkPathTaken(const std::string& program, const std::string& link);

class SimLine {
 public:
  explicit SimLine(SimLineOptions options);
  ~SimLine() { close(); }
  SimLine(const SimLine&) = delete;
  SimLine& operator=(const SimLine&) = delete;

  /// 0 when open, 1 when there is no line, 2 when the link's path is not
  /// the simulator's to replace (the reason is on stderr).
  int open();
  void close();
  int fd() const;
  /// What the line has brought (possibly nothing); never blocks.
  std::string read();
  /// A device does not wait for a listener: what the line does not take
  /// now is lost, as on a real cable.
  void send(const std::string& bytes);
  /// Removes the link again (at the end).
  void removeLink();

 private:
  bool relink();
  bool openDevice();

  SimLineOptions options_;
  PseudoTerminal pty_;
  int deviceFd_ = -1;
  std::string linkedTo_;
};

}  // namespace vel
