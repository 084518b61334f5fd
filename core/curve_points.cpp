#include "core/curve_points.h"

#include <algorithm>

namespace vel {

void CurvePoints::Read(const ProfileStore& store, int line) {
  line_ = line;
  points_.clear();
  if (line < 1 || line > store.profileCount || line > kMaxLines) return;
  const ProfileLine& profile = store.lines[line];
  first_ = std::max<int>(profile.firstPoint, 1);
  if (profile.lastPoint < first_) return;
  points_.resize(static_cast<size_t>(profile.lastPoint - first_ + 1));
  if (store.FetchPoints(first_, points_).ok()) return;
  for (size_t i = 0; i < points_.size(); ++i) {
    if (!store.FetchPoint(first_ + static_cast<int>(i), points_[i]).ok()) {
      points_.resize(i);
      return;
    }
  }
}

}  // namespace vel
