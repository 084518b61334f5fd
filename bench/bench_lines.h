#pragma once
// The survey lines the benchmarks fill the store with: smooth waves of
// readings, one line after another, as data entry appends them.

#include <cmath>
#include <string>
#include <vector>

#include "core/profile_store.h"

namespace vel::bench {

struct WavyLine {
  std::string name;
  int count = 0;          // readings
  float stationStep = 1;  // stations 0, step, 2 x step ...
  char component = 'B';
  char mode = 'V';
  int segmentAt = -1;   // the reading that starts a second segment
  int markerEvery = 0;  // a fiducial marker every so many readings (0: none)
};

/// Appends `w` as the next line of the store; false when a point cannot be
/// stored.
inline bool AppendWavyLine(ProfileStore& store, const WavyLine& w) {
  const int line = store.profileCount + 1;
  ProfileLine& profile = store.lines[line];
  profile.lineName = w.name;
  profile.component = w.component;
  profile.mode = w.mode;
  profile.firstPoint = static_cast<int16_t>(store.pointCount + 1);
  std::vector<DataPoint> points;
  for (int i = 0; i < w.count; ++i) {
    const float wave = std::sin(static_cast<float>(i) / 17.0f + static_cast<float>(line));
    int16_t flags = w.markerEvery > 0 && i % w.markerEvery == 0 ? point_flag::kMarker : 0;
    if (i == w.segmentAt) flags = point_flag::kNewSegment;
    points.push_back(
        {static_cast<float>(i) * w.stationStep, 20 + 10 * wave, 2 - 3 * wave, 0, flags});
  }
  if (!store.StorePoints(profile.firstPoint, points).ok()) return false;
  store.pointCount = static_cast<int16_t>(store.pointCount + w.count);
  profile.lastPoint = store.pointCount;
  store.profileCount = static_cast<int16_t>(line);
  return true;
}

}  // namespace vel::bench
