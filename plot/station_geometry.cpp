/*
 * Computes new stations for a run of consecutive points, finds the segments in their flags, and
 * reads typed numbers. Shifting, stretching and respacing work out each station and hand it to one
 * common step, which checks them all before it overwrites any; reversing only reorders and cannot
 * fail. Nothing is kept between calls, so the caller chooses the segment by the span it passes.
 */
#include "plot/station_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/number_text.h"
#include "core/profile_store.h"

namespace vel {
namespace {

// The leading-number conversion clamps to the single range; a value at
// that clamp was out of range as typed.
constexpr double kSingleClamp = 3.402823e38;

// Tested in double before narrowing, because converting a double beyond the float range is
// undefined behaviour.
bool FitsSingle(double value) {
  return std::isfinite(value) && std::abs(value) <= std::numeric_limits<float>::max();
}

// Stores the results narrowed to single; false, nothing stored, when one of
// them would not be finite there.
template <class Station>
bool Commit(std::span<float> stations, Station stationAt) {
  // Results gather here first, which makes the change all or nothing and lets `stationAt` read the
  // old stations throughout.
  std::vector<float> results(stations.size());
  for (size_t k = 0; k < stations.size(); ++k) {
    const double value = stationAt(k);
    if (!FitsSingle(value)) return false;
    results[k] = static_cast<float>(value);
  }
  std::copy(results.begin(), results.end(), stations.begin());
  return true;
}

bool IsComment(int16_t flag) {
  return flag == point_flag::kComment;
}

}  // namespace

std::vector<StationSegment> SegmentsOf(std::span<const int16_t> flags) {
  std::vector<StationSegment> segments;
  if (flags.empty()) return segments;
  segments.push_back({0, flags.size() - 1});
  // The open segment reaches to the end until a later start cuts it short: flags 0, 0, 2, 0, 2
  // give 0..1 and 2..4. Writing k + 1 on the left avoids a wrap for short lines.
  for (size_t k = 1; k + 1 < flags.size(); ++k) {
    if (flags[k] <= point_flag::kMarker) continue;
    segments.back().last = k - 1;
    segments.push_back({k, flags.size() - 1});
  }
  return segments;
}

bool ShiftStations(std::span<float> stations, float delta) {
  // The sum is formed in single precision; an overflow becomes infinity, which Commit refuses.
  return Commit(stations, [&](size_t k) { return static_cast<double>(stations[k] + delta); });
}

bool StretchStations(std::span<float> stations, float newLast) {
  if (stations.empty()) return true;
  const double first = stations.front();
  const double last = stations.back();
  const double target = newLast;
  if (stations.size() == 1) return Commit(stations, [&](size_t) { return target; });
  if (first == last) {
    // Nothing to stretch: the points are spread evenly over the new length.
    const double step = (target - first) / static_cast<double>(stations.size() - 1);
    return Commit(stations, [&](size_t k) { return first + static_cast<double>(k) * step; });
  }
  // Stations 10, 20, 30 with a new last of 50 give a factor of 2 and become 10, 30, 50.
  const double factor = (target - first) / (last - first);
  return Commit(stations, [&](size_t k) { return first + (stations[k] - first) * factor; });
}

float CurrentIncrement(std::span<const float> stations, std::span<const int16_t> flags) {
  if (stations.empty()) return 0;
  const auto comments = std::count_if(flags.begin(), flags.end(), IsComment);
  // A comment point shares the station before it and so takes up no interval: 0, 10, 10 (comment),
  // 20 has 4 - 1 - 1 = 2 intervals and an increment of 10.
  const auto intervals = static_cast<long>(stations.size()) - 1 - comments;
  if (intervals <= 0) return 0;
  const float increment = (stations.back() - stations.front()) / static_cast<float>(intervals);
  return std::isfinite(increment) ? increment : 0.0f;
}

bool RespaceStations(std::span<float> stations, std::span<const int16_t> flags, float increment) {
  if (stations.empty()) return true;
  std::vector<double> spaced(stations.size());
  spaced[0] = stations[0];
  for (size_t k = 1; k < stations.size(); ++k) {
    // Checked before the narrowing below; the last value is left to Commit.
    if (!FitsSingle(spaced[k - 1])) return false;
    // The station before is taken as the single it will be stored as.
    const double before = static_cast<float>(spaced[k - 1]);
    const bool comment = k < flags.size() && IsComment(flags[k]);
    spaced[k] = comment ? before : before + increment;
  }
  return Commit(stations, [&](size_t k) { return spaced[k]; });
}

void ReverseStations(std::span<float> stations) {
  std::reverse(stations.begin(), stations.end());
}

std::optional<float> TypedStation(std::string_view text) {
  const double value = LeadingNumber(text);
  if (std::abs(value) >= kSingleClamp) return std::nullopt;
  const auto single = static_cast<float>(value);
  // Zero is taken only from "0" itself, blanks around it allowed. "0.0", or a number so small that
  // it becomes 0 in single precision, keeps the old value.
  if (single == 0) {
    const auto begin = text.find_first_not_of(" \t");
    const auto end = text.find_last_not_of(" \t");
    if (begin == std::string_view::npos || text.substr(begin, end - begin + 1) != "0") {
      return std::nullopt;
    }
  }
  return single;
}

}  // namespace vel
