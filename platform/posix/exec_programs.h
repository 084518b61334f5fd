#pragma once
// Starting the sibling program of the suite in place of the running one. It
// is looked for only next to the running executable: a data folder (the
// current directory) or the search path could hold a planted program.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/programs.h"

namespace vel {

/// The host file name of a program the user knows by its DOS name:
/// "REC72KRT.EXE" -> "rec72krt". Any directory part is dropped.
std::string SiblingFileName(std::string_view program);

/// The argument vector of the started program: its path, then the
/// arguments handed through.
std::vector<std::string> SiblingArgv(const std::string& path,
                                     const std::vector<std::string>& passThroughArgs);

class ExecPrograms final : public Programs {
 public:
  /// `beforeExec` runs just before the program is replaced (a front end
  /// gives the terminal or window back there).
  explicit ExecPrograms(std::vector<std::string> passThroughArgs,
                        std::function<void()> beforeExec = {});

  std::string siblingPath(std::string_view program) const override;
  bool siblingExists(std::string_view program) const override;
  Status startSibling(std::string_view program) override;

 private:
  std::vector<std::string> passThroughArgs_;
  std::function<void()> beforeExec_;
  std::string executableDirectory_;  // "" when it cannot be found
};

}  // namespace vel
