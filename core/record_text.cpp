#include "core/record_text.h"

#include <algorithm>
#include <cstring>

namespace vel {
namespace {

// The first `c` from `from` on, or `end`.
const char* Find(const char* from, const char* end, char c) {
  const void* at = std::memchr(from, c, static_cast<size_t>(end - from));
  return at != nullptr ? static_cast<const char*>(at) : end;
}

}  // namespace

RecordText::RecordText(std::string text)
    : text_(std::make_unique<const std::string>(std::move(text))) {
  const char* p = text_->data();
  const char* const end = p + text_->size();
  // The next LF and the next CR are each looked for once and kept until
  // passed, so a file of lone CRs costs no more than one of CR LFs.
  const char* nextLf = Find(p, end, '\n');
  const char* nextCr = Find(p, end, '\r');
  while (p < end) {
    if (nextLf < p) nextLf = Find(p, end, '\n');
    if (nextCr < p) nextCr = Find(p, end, '\r');
    const char* stop = std::min(nextLf, nextCr);
    const auto length = static_cast<size_t>(stop - p);
    records_.emplace_back(p, length);
    longest_ = std::max(longest_, length);
    if (stop == end) break;
    p = stop + (*stop == '\r' && stop + 1 < end && stop[1] == '\n' ? 2 : 1);
  }
}

}  // namespace vel
