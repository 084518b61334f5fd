#pragma once
// "convert": Polycorder data files into data files, by the conversion of
// the menu's "Convert DL Files" screen.

#include <string>
#include <vector>

#include "cli/batch_session.h"

namespace vel::cli {

struct ConvertRequest {
  std::vector<std::string> sources;
  std::string output;  // one source only; "-" is stdout
  std::string folder;  // where the converted files go ("" = current folder)
  bool force = false;
};

/// Converts every source, going on after one that fails; kExitBadInput
/// when any failed (each with its line on stderr).
int RunConvert(BatchSession& session, const ConvertRequest& request);

}  // namespace vel::cli
