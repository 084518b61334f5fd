#pragma once
// Runs a built program of the suite as a child process in a folder.

#include <string>
#include <vector>

namespace vel::testing {

struct ProgramRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

/// Path of a built program (apps/NAME in the build tree).
std::string BuiltProgram(const std::string& name);

/// Runs `program` with `args` in `directory`, feeding `input` on stdin.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& directory, const std::string& input = "");

/// The options of a scripted run: headless, on the virtual clock, keys on
/// stdin, snapshots into `dumpDirectory`.
std::vector<std::string> HeadlessArgs(const std::string& dumpDirectory);

/// The contents of a shipped sample file (data/NAME).
std::string SampleFile(const std::string& name);

}  // namespace vel::testing
