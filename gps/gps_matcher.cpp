/*
 * Merges two time-ordered streams by advancing whichever is behind. Start must succeed before the
 * first Place call, since Place compares against the pair of fixes it loads. Place then pulls
 * fixes through NextFix until the pair brackets the reading, and once the fixes run out ended_
 * makes every later call return kFixesEnded.
 */
#include "gps/gps_matcher.h"

#include <algorithm>

namespace vel {
namespace {

constexpr float kSecondsPerDay = 86400.0f;

}  // namespace

void GpsExtent::Widen(double x, double y) {
  xMin = std::min(xMin, x);
  xMax = std::max(xMax, x);
  yMin = std::min(yMin, y);
  yMax = std::max(yMax, y);
}

bool GpsMatcher::Start() {
  if (!fixes_.Next(earlier_) || !fixes_.Next(later_)) {
    ended_ = true;
    return false;
  }
  if (later_.time < earlier_.time) {
    gpsDay_ = 1;
    later_.time += kSecondsPerDay;
  }
  return true;
}

bool GpsMatcher::NextFix() {
  earlier_ = later_;
  if (!fixes_.Next(later_)) return false;
  later_.time += kSecondsPerDay * static_cast<float>(gpsDay_);
  if (later_.time < earlier_.time) {
    ++gpsDay_;
    later_.time += kSecondsPerDay;
  }
  return true;
}

GpsPlacement GpsMatcher::Place(const TimedReading& reading, double& x, double& y) {
  if (ended_) return GpsPlacement::kFixesEnded;
  // Markers leave before the day arithmetic, so they cannot start a new day.
  if (reading.isLineMarker()) return GpsPlacement::kLineMarker;
  float time = reading.time + kSecondsPerDay * static_cast<float>(dataDay_);
  // A reading of 5 s after one of 86390 s becomes 86405, and dataDay_ adds the same day to those
  // after it.
  if (time < previousTime_) {
    ++dataDay_;
    time += kSecondsPerDay;
  }
  previousTime_ = time;
  for (;;) {
    if (time < earlier_.time) return GpsPlacement::kDropped;
    if (time <= later_.time) break;
    if (!NextFix()) {
      ended_ = true;
      return GpsPlacement::kFixesEnded;
    }
  }
  const double span = static_cast<double>(later_.time) - earlier_.time;
  const double since = static_cast<double>(time) - earlier_.time;
  if (span > 0) {
    x = earlier_.easting + (later_.easting - earlier_.easting) * since / span;
    y = earlier_.northing + (later_.northing - earlier_.northing) * since / span;
  } else {
    // Two fixes of the same time: the earlier one's position.
    x = earlier_.easting;
    y = earlier_.northing;
  }
  extent_.Widen(x, y);
  return GpsPlacement::kPositioned;
}

}  // namespace vel
