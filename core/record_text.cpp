#include "core/record_text.h"

#include <algorithm>

namespace vel {

bool RecordsWithin(std::string_view text, size_t limit) {
  // When every block of half the limit holds a line end, a record touches
  // at most two blocks and is shorter than the limit.
  const size_t block = limit / 2;
  if (block > 0) {
    bool everyBlock = true;
    for (size_t at = 0; everyBlock && text.size() - at >= block; at += block) {
      const char* const from = text.data() + at;
      everyBlock = FindLineEnd(from, from + block) != from + block;
    }
    if (everyBlock) return true;
  }
  for (size_t at = 0; at < text.size();) {
    const CutRecord cut = CutRecordAt(text, at);
    if (cut.record.size() > limit) return false;
    at = cut.next;
  }
  return true;
}

RecordText::RecordText(std::string text)
    : text_(std::make_unique<const std::string>(std::move(text))) {
  const std::string_view all = *text_;
  // Room for records of 16 bytes and more at once; room never used costs
  // no memory.
  records_.reserve(all.size() / 16 + 1);
  for (size_t at = 0; at < all.size();) {
    const CutRecord cut = CutRecordAt(all, at);
    records_.push_back(cut.record);
    longest_ = std::max(longest_, cut.record.size());
    at = cut.next;
  }
}

}  // namespace vel
