// Arbitrary bytes as a line's stations and flags, a typed answer and a
// choice of correction: whatever they are, the segments must cover the line
// in order, and a correction must either leave every station as it was or
// give only finite stations.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "plot/station_geometry.h"

namespace {

using vel::fuzz::Check;

// Reads the next value of T from the bytes, zero once they are used up.
template <class T>
T Take(const uint8_t*& data, size_t& size) {
  T value{};
  const size_t n = std::min(size, sizeof(T));
  std::memcpy(&value, data, n);
  data += n;
  size -= n;
  return value;
}

void CheckSegments(const std::vector<int16_t>& flags) {
  const std::vector<vel::StationSegment> segments = vel::SegmentsOf(flags);
  Check(segments.empty() == flags.empty());
  size_t next = 0;
  for (const vel::StationSegment& segment : segments) {
    Check(segment.first == next && segment.last >= segment.first);
    next = segment.last + 1;
  }
  Check(next == flags.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto choice = Take<uint8_t>(data, size);
  const auto textLength = std::min<size_t>(Take<uint8_t>(data, size) % 13, size);
  const std::string text(reinterpret_cast<const char*>(data), textLength);
  data += textLength;
  size -= textLength;

  std::vector<float> stations;
  std::vector<int16_t> flags;
  while (size > 0 && stations.size() < 4000) {
    stations.push_back(Take<float>(data, size));
    flags.push_back(static_cast<int16_t>(Take<int8_t>(data, size) % 5 - 1));
  }
  CheckSegments(flags);

  const std::optional<float> typed = vel::TypedStation(text);
  if (typed) Check(std::isfinite(*typed));
  const float value = typed.value_or(1.0f);

  // Stations read from a damaged file may be anything; the corrections
  // start from finite ones, as the store holds.
  for (float& station : stations) {
    if (!std::isfinite(station)) station = 0;
  }
  const std::vector<float> before = stations;
  bool changed = true;
  switch (choice % 4) {
    case 0:
      changed = vel::ShiftStations(stations, value);
      break;
    case 1:
      changed = vel::StretchStations(stations, value);
      break;
    case 2: {
      const float increment = vel::CurrentIncrement(stations, flags);
      Check(std::isfinite(increment));
      changed = vel::RespaceStations(stations, flags, choice & 4 ? increment : value);
      break;
    }
    default:
      vel::ReverseStations(stations);
      vel::ReverseStations(stations);
      Check(stations == before);
  }
  if (!changed) {
    Check(stations == before);
  }
  for (float station : stations) Check(std::isfinite(station));
  return 0;
}
