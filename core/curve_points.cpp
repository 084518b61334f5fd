#include "core/curve_points.h"

#include <algorithm>
#include <atomic>

namespace vel {

namespace {
std::atomic<unsigned long long> reads{0};
}  // namespace

void CurvePoints::Read(const ProfileStore& store, int line) {
  readNumber_ = ++reads;
  line_ = line;
  if (line < 1 || line > store.profileCount || line > kMaxLines) {
    points_.clear();
    return;
  }
  const ProfileLine& profile = store.lines[line];
  first_ = std::max<int>(profile.firstPoint, 1);
  // Resized, not cleared first: the points kept from the line before are
  // overwritten by the read, not set to zero before it as new ones would be.
  points_.resize(static_cast<size_t>(std::max(profile.lastPoint - first_ + 1, 0)));
  if (points_.empty()) return;
  if (store.FetchPoints(first_, points_).ok()) return;
  for (size_t i = 0; i < points_.size(); ++i) {
    if (!store.FetchPoint(first_ + static_cast<int>(i), points_[i]).ok()) {
      points_.resize(i);
      return;
    }
  }
}

}  // namespace vel
