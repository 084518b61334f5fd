// Arbitrary bytes as the records of a data file, straight into the pure
// parser: no screen, no store, no file, so it runs many inputs a second.
// Whatever the bytes, the result must hold together.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/data_file_parser.h"
#include "fuzz/fuzz_check.h"

namespace {

using vel::fuzz::Check;

// Records as the file reader cuts them: at CR, LF or CR LF.
std::vector<std::string> SplitRecords(const uint8_t* data, size_t size) {
  std::vector<std::string> records;
  std::string record;
  for (size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c != '\r' && c != '\n') {
      record += c;
      continue;
    }
    if (c == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;
    records.push_back(record);
    record.clear();
  }
  if (!record.empty()) records.push_back(record);
  return records;
}

void CheckResult(const vel::ParsedDataFile& parsed, int recordCount) {
  int readings = 0;
  int comments = 0;
  int lastLine = 1;
  for (const vel::ParsedLine& line : parsed.lines) {
    Check(line.recordNumber > lastLine && line.recordNumber <= recordCount);
    lastLine = line.recordNumber;
    int lastRecord = line.recordNumber;
    for (const vel::StationRecord& record : line.records) {
      Check(record.recordNumber > lastRecord && record.recordNumber <= recordCount);
      lastRecord = record.recordNumber;
      readings += record.kind == vel::StationRecord::Kind::kReading ||
                  record.kind == vel::StationRecord::Kind::kSkippedStation;
      comments += record.kind == vel::StationRecord::Kind::kComment;
      Check(record.commentText.size() <= 16);
    }
  }
  Check(readings == parsed.readings && comments == parsed.comments);
  Check(
      std::is_sorted(parsed.problems.begin(), parsed.problems.end(),
                     [](const auto& a, const auto& b) { return a.recordNumber < b.recordNumber; }));
  for (const vel::ParseProblem& problem : parsed.problems) {
    Check(problem.recordNumber >= 1 && problem.recordNumber <= std::max(recordCount, 1));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> records = SplitRecords(data, size);
  CheckResult(vel::ParseDataFile(records), static_cast<int>(records.size()));
  return 0;
}
