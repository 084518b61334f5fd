#pragma once
// The text of a file cut into its records, as the file service reads lines:
// a record ends at CR LF, LF or a lone CR; a last record without a line end
// counts when it is not empty. Loading a survey reads tens of thousands of
// records; one text with views into it costs no allocation per record.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vel {

/// One record cut from a text and where the record after it starts.
struct CutRecord {
  std::string_view record;  // without its line end
  size_t next = 0;          // the text's size after the last record
};

/// The first CR or LF from `from` on, or `end`: 16 bytes at a time where
/// the processor compares them at once.
inline const char* FindLineEnd(const char* from, const char* end) {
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

/// The record that starts at `at` (below text.size()); `clear` bytes from
/// `at` on are known to hold no line end, so the search starts after them.
/// Inline: a loader cuts every record of a file.
inline CutRecord CutRecordAt(std::string_view text, size_t at, size_t clear = 0) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* const start = begin + at;
  const char* const stop = FindLineEnd(start + std::min(clear, text.size() - at), end);
  const auto length = static_cast<size_t>(stop - start);
  if (stop == end) return {{start, length}, text.size()};
  const size_t lineEnd = *stop == '\r' && stop + 1 < end && stop[1] == '\n' ? 2 : 1;
  return {{start, length}, static_cast<size_t>(stop - begin) + lineEnd};
}

/// Whether no record of `text` is longer than `limit` bytes; a file of
/// records near that length is told apart only by a whole cut.
bool RecordsWithin(std::string_view text, size_t limit);

class RecordText {
 public:
  RecordText() = default;
  /// Cuts `text` (the whole file, up to any end-of-text mark) into records.
  explicit RecordText(std::string text);

  /// The records without their line ends, in file order; they stay valid as
  /// long as this object (moved or not) lives.
  std::span<const std::string_view> records() const { return records_; }
  size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  std::string_view operator[](size_t i) const { return records_[i]; }
  /// The length of the longest record (0 without records).
  size_t longest() const { return longest_; }

 private:
  // On the heap, so the views survive a move of the object.
  std::unique_ptr<const std::string> text_;
  std::vector<std::string_view> records_;
  size_t longest_ = 0;
};

}  // namespace vel
