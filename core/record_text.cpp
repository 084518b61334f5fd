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
  const char* p = text_->data();
  const char* const end = p + text_->size();
  // Room for records of 16 bytes and more at once; room never used costs
  // no memory.
  records_.reserve(text_->size() / 16 + 1);
  while (p < end) {
    const char* stop = FindLineEnd(p, end);
    const auto length = static_cast<size_t>(stop - p);
    records_.emplace_back(p, length);
    longest_ = std::max(longest_, length);
    if (stop == end) break;
    p = stop + (*stop == '\r' && stop + 1 < end && stop[1] == '\n' ? 2 : 1);
  }
}

}  // namespace vel
