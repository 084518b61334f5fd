#pragma once
// The points of one line, read from the store once for the walks of its
// curves: the screen draws a line's two components from a single read, and
// the buffer is kept from one line to the next.

#include <span>
#include <vector>

#include "core/profile_store.h"

namespace vel {

class CurvePoints {
 public:
  /// Reads the points of `line` (none for a line outside 1..profileCount). A
  /// run that cannot be read whole is read point by point, so the points end
  /// just before the first point that fails.
  void Read(const ProfileStore& store, int line);

  /// The line read (0 before the first Read).
  int line() const { return line_; }
  /// The store's number of points()[0].
  int firstIndex() const { return first_; }
  std::span<const DataPoint> points() const { return points_; }
  /// A number no other read has had (in this program), so that what is
  /// worked out from one read's points can be told apart from another's.
  unsigned long long readNumber() const { return readNumber_; }

 private:
  unsigned long long readNumber_ = 0;
  int line_ = 0;
  int first_ = 1;
  std::vector<DataPoint> points_;
};

}  // namespace vel
