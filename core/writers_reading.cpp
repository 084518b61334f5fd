#include "core/writers_reading.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vel {
namespace {

#if defined(__SSE2__)

// The record's columns 3-34 (bytes 2-33) as one 32-bit mask per kind of
// character, bit i standing for byte i + 2: two 16-byte loads inside the
// 34 bytes. Field f (columns 5 + 10 f to 14 + 10 f) starts at bit 2 + 10 f.
constexpr uint32_t FieldBits(uint32_t pattern) {
  return pattern << 2 | pattern << 12 | pattern << 22;
}
constexpr uint32_t kWhole = FieldBits(0x3F);      // the six places before the point
constexpr uint32_t kPoint = FieldBits(0x40);      // the point
constexpr uint32_t kDecimals = FieldBits(0x380);  // the three places after it
constexpr uint32_t kFields = kWhole | kPoint | kDecimals;
constexpr uint32_t kFirst = FieldBits(0x01);  // each field's first place

uint32_t Mask(__m128i low, __m128i high) {
  return static_cast<uint32_t>(_mm_movemask_epi8(low)) |
         static_cast<uint32_t>(_mm_movemask_epi8(high)) << 16;
}

// Nonzero unless each field's bits of `bits` (within kWhole) run from its
// first place on without a gap: x & (x + first) clears such a run, and the
// carry out of a field stops at its point.
uint32_t NotFromFirstPlace(uint32_t bits) {
  return bits & (bits + kFirst);
}

// Nonzero when one of bytes 1-3 of `head` (the record's first four bytes)
// is a control character, a line end among them: such a record is left to
// the long way. A byte below 0x20 sets its top bit in x - 0x20 while its
// own is clear; the lowest such byte always shows.
uint32_t ControlInColumns2To4(uint32_t head) {
  return (head - 0x20202020u) & ~head & 0x80808000u;
}

// The mantissas of the three fields (their nine digits as one integer)
// from the digit values of bytes 2-17 and 18-33, zero at every other byte.
// Byte pairs (the fields start at even bytes) become numbers 0-99, pairs
// of those 0-9999 by one multiply-add each, and the rest is exact double
// arithmetic: every sum stays below 10^9.
struct Mantissas {
  __m128d firstTwo;  // fields 1 and 2
  double third;
};

Mantissas FieldMantissas(__m128i valuesA, __m128i valuesB) {
  const __m128i lowBytes = _mm_set1_epi16(0x00FF);
  const auto pairs = [&lowBytes](__m128i v) {
    return _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(v, lowBytes), _mm_set1_epi16(10)),
                         _mm_srli_epi16(v, 8));
  };
  // Pairs a0-a7 of bytes 2-3 (columns 3-4, no field) ... 16-17 and b0-b7
  // of bytes 18-19 ... 32-33: field 1 is a1-a5, the point in a4; field 2
  // a6 a7 b0 b1 b2, the point in b1; field 3 b3-b7, the point in b6. The
  // point reads as 0, so a pair with it is the digit after it.
  const __m128i pa = pairs(valuesA);
  const __m128i pb = pairs(valuesB);
  // r0 = a1, r1 = a2 a3, r2 = a4 a5, r3 = a6 a7; s0 = b0 b1 (b0 worth ten
  // times b1), s1 = b2, s2 = b4 b5, s3 = b6 b7.
  const __m128i r = _mm_madd_epi16(pa, _mm_setr_epi16(0, 1, 100, 1, 100, 1, 100, 1));
  const __m128i s = _mm_madd_epi16(pb, _mm_setr_epi16(10, 1, 1, 0, 100, 1, 100, 1));
  // Field 1: r0 10^7 + r1 10^3 + r2; field 2: r3 10^5 + s0 10^2 + s1.
  const __m128d x = _mm_cvtepi32_pd(_mm_shuffle_epi32(r, 0x0C));   // r0 r3
  const __m128i yz = _mm_unpacklo_epi32(_mm_srli_si128(r, 4), s);  // r1 s0 r2 s1
  const __m128d y = _mm_cvtepi32_pd(yz);
  const __m128d z = _mm_cvtepi32_pd(_mm_srli_si128(yz, 8));
  const __m128d firstTwo = _mm_add_pd(
      _mm_add_pd(_mm_mul_pd(x, _mm_setr_pd(1e7, 1e5)), _mm_mul_pd(y, _mm_setr_pd(1e3, 1e2))), z);
  // Field 3: b3 10^7 + s2 10^3 + s3.
  const int b3 = _mm_extract_epi16(pb, 3);
  const int s2 = _mm_cvtsi128_si32(_mm_srli_si128(s, 8));
  const int s3 = _mm_cvtsi128_si32(_mm_srli_si128(s, 12));
  return {firstTwo, static_cast<double>(b3 * 10000000 + s2 * 1000 + s3)};
}

// A field of zeros is 0 without a sign, as the conversion reads it;
// rounding is the same on either side of 0.
float Signed(float magnitude, bool negative) {
  return negative && magnitude != 0.0f ? -magnitude : magnitude;
}

#endif

}  // namespace

bool ScanWritersReading(const char* record, std::array<float, 3>& values) {
#if defined(__SSE2__)
  uint32_t head = 0;
  std::memcpy(&head, record, 4);
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(record + 2));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(record + 18));
  // A digit's value is below 10 once '0' is taken away, unsigned.
  const __m128i zero = _mm_set1_epi8('0');
  const __m128i nine = _mm_set1_epi8(9);
  const __m128i va = _mm_sub_epi8(a, zero);
  const __m128i vb = _mm_sub_epi8(b, zero);
  const __m128i da = _mm_cmpeq_epi8(_mm_min_epu8(va, nine), va);
  const __m128i db = _mm_cmpeq_epi8(_mm_min_epu8(vb, nine), vb);
  const auto is = [](__m128i x, char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); };
  const uint32_t digits = Mask(da, db);
  const uint32_t blanks = Mask(is(a, ' '), is(b, ' ')) & kWhole;
  const uint32_t minus = Mask(is(a, '-'), is(b, '-')) & kWhole;
  const uint32_t points = Mask(is(a, '.'), is(b, '.')) & kFields;
  // Before the point blanks, then at most one minus sign, then digits;
  // the writers never write a plus sign, which is left to the long way.
  const uint32_t notDigits = ~digits & kWhole;
  const uint32_t wrong = (points ^ kPoint) | ((digits & kDecimals) ^ kDecimals) |
                         (((digits | blanks | minus) & kWhole) ^ kWhole) |
                         NotFromFirstPlace(blanks) | NotFromFirstPlace(notDigits) |
                         (minus & (minus >> 1)) | ControlInColumns2To4(head);
  if (wrong != 0) return false;
  const Mantissas m = FieldMantissas(_mm_and_si128(va, da), _mm_and_si128(vb, db));
  // The digits are exact and so is 1000: one division rounds each decimal
  // correctly, as the full conversion does, and the single is taken of
  // that double, as there.
  const __m128 firstTwo = _mm_cvtpd_ps(_mm_div_pd(m.firstTwo, _mm_set1_pd(1000.0)));
  values = {
      Signed(_mm_cvtss_f32(firstTwo), (minus & (0x3Fu << 2)) != 0),
      Signed(_mm_cvtss_f32(_mm_shuffle_ps(firstTwo, firstTwo, 1)), (minus & (0x3Fu << 12)) != 0),
      Signed(static_cast<float>(m.third / 1000.0), (minus & (0x3Fu << 22)) != 0)};
  return true;
#else
  (void)record;
  (void)values;
  return false;
#endif
}

}  // namespace vel
