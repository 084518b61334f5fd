#pragma once
// "check": each data file read as data entry reads it, with a summary per
// file and every record that cannot be used, by its line number.

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_session.h"
#include "core/data_file_parser.h"

namespace vel::cli {

/// Why a record cannot be used, as one phrase.
std::string ProblemText(const ParseProblem& problem, std::span<const std::string_view> records);

/// Reports every file on `out`; kExitBadInput when any file has a problem
/// or cannot be read.
int RunCheck(BatchSession& session, const std::vector<std::string>& files, std::ostream& out,
             std::ostream& err);

}  // namespace vel::cli
