#include "cli/check_command.h"

#include "core/data_file_parser.h"
#include "core/data_file_reader.h"
#include "core/file_error_text.h"

namespace vel::cli {

std::string ProblemText(const ParseProblem& problem, std::span<const std::string_view> records) {
  switch (problem.kind) {
    case ProblemKind::kNotADataFile:
      return "not a data file (the header is neither TR72K nor GP72K)";
    case ProblemKind::kOutsideLine:
      return "record before the first L record";
    case ProblemKind::kNotATimeRecord:
      return "the record after an L record is not a T record";
    case ProblemKind::kUnknownRecord: {
      const size_t at = static_cast<size_t>(problem.recordNumber - 1);
      const std::string_view record = at < records.size() ? records[at] : std::string_view();
      if (record.empty()) return "empty record";
      return "unknown record type '" + std::string(record.substr(0, 1)) + "'";
    }
    case ProblemKind::kShortRecord:
      return "record cut short before its last value";
    case ProblemKind::kNotANumber:
      return "a value is not a number (read as 0)";
    case ProblemKind::kLineWithoutReadings:
      return "profile line without readings";
  }
  return "unusable record";
}

namespace {

bool CheckOne(BatchSession& session, const std::string& name, std::ostream& out,
              std::ostream& err) {
  std::string path;
  if (MaybeFailure failure = session.InputPath(name, path)) {
    err << "vel72krt: " << failure->message << '\n';
    return false;
  }
  Result<RecordText> records = ReadRecords(session.files(), path);
  if (!records.ok()) {
    err << "vel72krt: " << name << ": "
        << FileErrorText(records.status().code, FileErrorUse::kDataEntry) << '\n';
    return false;
  }
  const ParsedDataFile parsed = ParseDataFile(records->records());
  out << name << ": " << records->size() << " records, " << parsed.lines.size()
      << " profile lines, " << parsed.readings << " readings, " << parsed.comments << " comments, "
      << parsed.problems.size() << " unusable records\n";
  for (const ParseProblem& problem : parsed.problems)
    out << name << ':' << problem.recordNumber << ": " << ProblemText(problem, records->records())
        << '\n';
  return parsed.problems.empty();
}

}  // namespace

int RunCheck(BatchSession& session, const std::vector<std::string>& files, std::ostream& out,
             std::ostream& err) {
  bool allGood = true;
  for (const std::string& name : files) allGood = CheckOne(session, name, out, err) && allGood;
  return allGood ? kExitOk : kExitBadInput;
}

}  // namespace vel::cli
