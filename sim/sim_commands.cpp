/*
 * Gives a simulator's main loop two clocks and a line buffer for stdin: ReadStdinCommands adds raw
 * bytes to `pending`, and NextCommand, called until it returns nullopt, cuts the whole lines off
 * its front.
 */
#include "sim/sim_commands.h"

#include <unistd.h>

#include <chrono>

namespace vel {

double MonotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

bool ReadStdinCommands(std::string& pending) {
  char buffer[512];
  const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (n <= 0) return false;
  pending.append(buffer, static_cast<size_t>(n));
  return true;
}

// An empty line comes back as an empty string, not as nullopt.
std::optional<std::string> NextCommand(std::string& pending) {
  const size_t end = pending.find('\n');
  if (end == std::string::npos) return std::nullopt;
  std::string command = pending.substr(0, end);
  pending.erase(0, end + 1);
  return command;
}

}  // namespace vel
