#pragma once
// How a subcommand ends when it cannot do its work: the exit code and the
// one line that tells the user why.

#include <optional>
#include <string>

namespace vel::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 1;
inline constexpr int kExitUsage = 2;

struct CommandFailure {
  int exitCode = kExitBadInput;
  std::string message;  // one line, without the program's name
};

/// Nothing when the step went well.
using MaybeFailure = std::optional<CommandFailure>;

inline CommandFailure BadInput(std::string message) {
  return {kExitBadInput, std::move(message)};
}

}  // namespace vel::cli
