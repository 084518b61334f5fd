#pragma once
// The points of one line read from the store a chunk at a time, so a
// writer that walks a long line costs a few reads of the scratch file
// rather than one read a point.

#include <algorithm>
#include <array>
#include <span>

#include "core/profile_store.h"
#include "platform/status.h"

namespace vel {

class PointChunks {
 public:
  PointChunks(const ProfileStore& store, const ProfileLine& line) : store_(store), line_(line) {}

  /// Point `index` of the line (firstPoint..lastPoint, walked upwards);
  /// null with `failure` set when it cannot be read.
  const DataPoint* At(int index, Status& failure) {
    if (index < first_ || index >= first_ + count_) {
      count_ = std::min<int>(kChunk, line_.lastPoint - index + 1);
      first_ = index;
      failure = store_.FetchPoints(first_, std::span<DataPoint>(chunk_.data(), count_));
      if (!failure.ok()) {
        // The points before the one that cannot be read still come out,
        // one at a time.
        count_ = 0;
        failure = store_.FetchPoint(index, chunk_[0]);
        if (!failure.ok()) return nullptr;
        count_ = 1;
      }
    }
    return &chunk_[static_cast<size_t>(index - first_)];
  }

 private:
  static constexpr int kChunk = 1024;
  const ProfileStore& store_;
  const ProfileLine& line_;
  std::array<DataPoint, kChunk> chunk_{};
  int first_ = 0;
  int count_ = 0;
};

}  // namespace vel
