#pragma once
// What both device simulators' main loops need besides their line: the
// clocks they pace and stamp with, and the commands typed on stdin, one a
// line.

#include <optional>
#include <string>

namespace vel {

/// Seconds of a clock that never jumps (pacing, waits).
double MonotonicSeconds();
/// Seconds since the epoch (time stamps in logs and traces).
double WallSeconds();
/// Appends what stdin has to `pending`; false at its end or on a failure.
bool ReadStdinCommands(std::string& pending);
/// The next whole command line taken out of `pending`, if one is there.
std::optional<std::string> NextCommand(std::string& pending);

}  // namespace vel
