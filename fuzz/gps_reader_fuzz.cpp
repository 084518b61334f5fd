// Arbitrary bytes as a position file of any format and as data-file items,
// through the pure readers of the GPS merge and its time matching. The first
// byte picks the format (T, A, S, D, W or N by its value); the rest are the
// lines. Whatever the bytes, fixes must be times of the day with finite
// positions, and the matching must end with finite positions.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "gps/gps_fields.h"
#include "gps/gps_matcher.h"
#include "gps/gps_readings.h"
#include "gps/gps_record_reader.h"
#include "gps/gps_records.h"

namespace {

using vel::fuzz::Check;

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

class VectorFixes final : public vel::GpsFixSource {
 public:
  explicit VectorFixes(const std::vector<vel::GpsFix>& fixes) : fixes_(fixes) {}
  bool Next(vel::GpsFix& fix) override {
    if (next_ == fixes_.size()) return false;
    fix = fixes_[next_++];
    return true;
  }

 private:
  const std::vector<vel::GpsFix>& fixes_;
  size_t next_ = 0;
};

std::vector<vel::GpsFix> ReadFixes(vel::GpsFormat format,
                                   const std::vector<std::string_view>& lines) {
  vel::GpsRecordReader reader(format);
  std::vector<vel::GpsFix> fixes;
  for (std::string_view line : lines) {
    const vel::GpsLine taken = reader.Take(line);
    if (reader.failure() != vel::GpsFormatFailure::kNone) {
      Check(taken.kind == vel::GpsLineKind::kFormatFailure);
      continue;
    }
    if (taken.kind != vel::GpsLineKind::kFix) continue;
    const vel::GpsFix& fix = taken.fix;
    Check(fix.time >= 0 && fix.time < 86400);
    Check(std::isfinite(fix.easting) && std::isfinite(fix.northing));
    // The intermediate file gives every fix back as it went in.
    std::string record = vel::FixRecord(fix);
    record.resize(record.size() - 2);
    const std::optional<vel::GpsFix> back = vel::ParseFixRecord(record);
    Check(back && back->time == fix.time && back->easting == fix.easting &&
          back->northing == fix.northing);
    fixes.push_back(fix);
  }
  Check(reader.lineCount() <= static_cast<int64_t>(lines.size()));
  reader.Finish();
  return fixes;
}

void MatchReadings(const std::vector<vel::GpsFix>& fixes,
                   const std::vector<std::string_view>& lines, vel::GpsFormat format) {
  vel::GpsMergeSettings settings;
  settings.gpsFormat = format;
  settings.timeShift = lines.empty() ? 0.0f : static_cast<float>(lines[0].size() % 50) - 25.0f;
  VectorFixes source(fixes);
  vel::GpsMatcher matcher(source);
  if (!matcher.Start()) return;
  for (std::string_view line : lines) {
    vel::parseClockTime(line);
    const vel::GpsDataItem item = vel::ClassifyDataItem(line, settings);
    if (item.kind != vel::GpsItemKind::kReading && item.kind != vel::GpsItemKind::kLine) continue;
    double x = 0, y = 0;
    const vel::GpsPlacement placed = matcher.Place(item.reading, x, y);
    if (placed == vel::GpsPlacement::kFixesEnded) return;
    if (placed != vel::GpsPlacement::kPositioned) continue;
    Check(std::isfinite(x) && std::isfinite(y));
    Check(!vel::XyzRecord(x, y, item.reading, settings).empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static constexpr vel::GpsFormat kFormats[] = {
      vel::GpsFormat::kTrimble4000,   vel::GpsFormat::kAshtech,           vel::GpsFormat::kSokkia,
      vel::GpsFormat::kPathfinderDos, vel::GpsFormat::kPathfinderWindows, vel::GpsFormat::kNmea};
  vel::GpsFormat format = kFormats[data[0] % 6];
  // A seed may name its format by letter.
  vel::GpsFormatOfKey(static_cast<char>(data[0]), format);
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<std::string_view> lines = SplitLines(text);
  const std::vector<vel::GpsFix> fixes = ReadFixes(format, lines);
  MatchReadings(fixes, lines, format);
  return 0;
}
