#pragma once
// Putting profile lines into a store in tests, point by point through the
// store's own accessors, as data entry does.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "core/profile_store.h"

namespace vel::testing {

/// What data entry keeps up to date besides the points and the line.
enum class Tally {
  kNothingElse,
  kExtentsAndComments,  // the store's ranges by the line's component, and its comment count
};

/// Appends `line` (its names and letters; the point range is filled in here)
/// with `points` after the store's last point; the line's number.
inline int AppendLine(ProfileStore& store, const ProfileLine& line,
                      const std::vector<DataPoint>& points, Tally tally) {
  ProfileLine& stored = store.lines[static_cast<size_t>(++store.profileCount)];
  stored = line;
  stored.firstPoint = static_cast<int16_t>(store.pointCount + 1);
  for (const DataPoint& point : points) {
    EXPECT_TRUE(store.StorePoint(++store.pointCount, point).ok());
    if (tally == Tally::kNothingElse) continue;
    if (point.flags == point_flag::kComment) {
      ++store.commentCount;
    } else {
      store.UpdateExtents(point, line.component);
    }
  }
  stored.lastPoint = store.pointCount;
  return store.profileCount;
}

}  // namespace vel::testing
