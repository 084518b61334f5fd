#pragma once
// The batch subcommands of the processing program: "vel72krt check ...",
// "list", "contour". Nothing interactive: no terminal, no window, no key.

#include <string_view>

namespace vel::cli {

/// True when `word` (the first argument) names a subcommand.
bool IsSubcommand(std::string_view word);

/// Runs the subcommand of argv[1]; the process's exit code: 0 done, 1 bad
/// input, 2 bad usage.
int RunSubcommand(int argc, char** argv);

}  // namespace vel::cli
