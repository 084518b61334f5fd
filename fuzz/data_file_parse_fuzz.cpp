// Arbitrary bytes as the records of a data file, straight into the pure
// parser: no screen, no store, no file, so it runs many inputs a second.
// Whatever the bytes, the result must hold together, and the text parsed
// as it is cut must say what its cut records say.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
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

bool SameRecord(const vel::StationRecord& a, const vel::StationRecord& b) {
  const auto bits = [](float v) {
    uint32_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    return u;
  };
  return a.kind == b.kind && a.recordNumber == b.recordNumber && a.tag == b.tag &&
         a.modeLetter == b.modeLetter && a.orientation == b.orientation && a.marker == b.marker &&
         bits(a.station) == bits(b.station) && bits(a.conductivity) == bits(b.conductivity) &&
         bits(a.inphase) == bits(b.inphase) && bits(a.timeStamp) == bits(b.timeStamp) &&
         a.commentText == b.commentText;
}

// The loader parses the text as it cuts it; a check parses cut records.
// Both must say the same.
void CheckSameParse(const vel::ParsedDataFile& a, const vel::ParsedDataFile& b) {
  Check(a.kind == b.kind && a.operatorText == b.operatorText && a.readings == b.readings &&
        a.comments == b.comments && a.problems == b.problems && a.lines.size() == b.lines.size());
  for (size_t i = 0; i < a.lines.size(); ++i) {
    const vel::ParsedLine& x = a.lines[i];
    const vel::ParsedLine& y = b.lines[i];
    Check(x.recordNumber == y.recordNumber && x.header.name == y.header.name &&
          x.header.fileMode == y.header.fileMode && x.time.has_value() == y.time.has_value() &&
          x.shape.hasFurtherReading == y.shape.hasFurtherReading &&
          x.shape.firstOrientation == y.shape.firstOrientation &&
          x.records.size() == y.records.size());
    for (size_t r = 0; r < x.records.size(); ++r) Check(SameRecord(x.records[r], y.records[r]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> records = SplitRecords(data, size);
  const vel::ParsedDataFile parsed = vel::ParseDataFile(records);
  CheckResult(parsed, static_cast<int>(records.size()));
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckSameParse(vel::ParseDataFileText(text), parsed);
  return 0;
}
