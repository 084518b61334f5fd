// Arbitrary bytes as a copied Polycorder file, straight into the pure
// conversion. Whatever the bytes, the result must be a data file: whole
// records ended by CR LF, opened by its header record, each record of a
// kind the conversion writes, and no bigger than the input can explain.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "polycorder/polycorder_conversion.h"

namespace {

using vel::fuzz::Check;

std::vector<std::string> SplitLines(const uint8_t* data, size_t size) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    if (c == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = SplitLines(data, size);
  const std::string out = vel::ConvertPolycorderLines(lines);
  if (out.empty()) return 0;
  Check(out.starts_with("TR72K V1.00 ") || out.starts_with("GP72K V1.00 "));
  Check(out.ends_with("\r\n"));
  // A record for each input line at most, plus the header and the time
  // record of each line record; none longer than a stamped reading or a
  // line record.
  size_t records = 0;
  for (size_t start = 0; start < out.size();) {
    const size_t end = out.find("\r\n", start);
    Check(end != std::string::npos);
    const std::string record = out.substr(start, end - start);
    Check(record.find('\r') == std::string::npos && record.find('\n') == std::string::npos);
    Check(record.size() <= 46);
    if (records > 0) Check(std::string("LTSRNC").find(record[0]) != std::string::npos);
    ++records;
    start = end + 2;
  }
  Check(records <= lines.size() + 1);
  return 0;
}
