#include "core/record_text.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vel {
namespace {

// The first CR or LF from `from` on, or `end`: 16 bytes at a time where
// the processor compares them at once.
const char* FindLineEnd(const char* from, const char* end) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (; end - from >= 16; from += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, cr), _mm_cmpeq_epi8(x, lf)));
    if (hits != 0) return from + std::countr_zero(static_cast<unsigned>(hits));
  }
#endif
  return std::find_if(from, end, [](char c) { return c == '\r' || c == '\n'; });
}

}  // namespace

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
