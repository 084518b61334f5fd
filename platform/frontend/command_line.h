#pragma once
// The command line of both programs: --help and --version, the platform
// options, and the host they ask for. main() hands back the exit code this
// gives when the program is not to run.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/frontend/host.h"

namespace vel {

inline constexpr int kExitUsage = 2;
inline constexpr int kExitCannotStart = 1;

/// The usage text of vel72krt or rec72krt: every platform option.
std::string ProgramUsage(std::string_view program);

/// The one-line version text ("vel72krt 1.10").
std::string ProgramVersion(std::string_view program);

/// Reads argv[1..]. Sets `host` and gives nothing when the program is to
/// run. Otherwise gives the exit code, having printed: --help or --version
/// on `out` (0); a bad or unknown option, its message and the usage on
/// `err` (2); a front end that cannot start, its message on `err` (1).
std::optional<int> StartFromCommandLine(int argc, char** argv, std::string_view program,
                                        std::unique_ptr<Host>& host, std::FILE* out = stdout,
                                        std::FILE* err = stderr);

}  // namespace vel
