#include "textout/fixed_decimal.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vel {
namespace {

constexpr uint64_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                     100000, 1000000, 10000000, 100000000, 1000000000};

// Below this magnitude the scaled value fits in 64 bits for any decimals.
constexpr double kFastLimit = 1e9;

// The digits of `value` (at least one) written backwards from `end`;
// returns the start.
char* DigitsBackwards(char* end, uint64_t value) {
  do {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return end;
}

// value * 10^decimals rounded half to even, from the exact binary value:
// the mantissa times the power of ten is at most 2^53 * 10^9 < 2^83, so
// 128 bits hold it before the binary point is shifted out.
uint64_t ScaledRounded(double magnitude, int decimals) {
  const uint64_t bits = std::bit_cast<uint64_t>(magnitude);
  const int exponentField = static_cast<int>(bits >> 52);
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  int exponent = exponentField - 1075;
  if (exponentField == 0) {
    exponent = -1074;  // subnormal
  } else {
    mantissa |= uint64_t{1} << 52;
  }
  const unsigned __int128 product =
      static_cast<unsigned __int128>(mantissa) * kPowersOfTen[decimals];
  if (exponent >= 0) return static_cast<uint64_t>(product << exponent);
  const int shift = -exponent;
  if (shift > 100) return 0;  // the product is below half of the last decimal
  const unsigned __int128 one = static_cast<unsigned __int128>(1) << shift;
  const unsigned __int128 half = one >> 1;
  uint64_t quotient = static_cast<uint64_t>(product >> shift);
  const unsigned __int128 rest = product & (one - 1);
  if (rest > half || (rest == half && (quotient & 1) != 0)) ++quotient;
  return quotient;
}

}  // namespace

char* WriteFixedDecimal(char* out, double value, int decimals) {
  const bool negative = std::signbit(value);
  const double magnitude = negative ? -value : value;
  if (!(magnitude < kFastLimit) || decimals < 0 || decimals > kMaxFixedDecimals) {
    return std::to_chars(out, out + kFixedDecimalBuffer, value, std::chars_format::fixed, decimals)
        .ptr;
  }
  const uint64_t scaled = ScaledRounded(magnitude, decimals);
  uint64_t rest = scaled;
  char digits[32];
  char* const end = digits + sizeof digits;
  char* start = end;
  for (int i = 0; i < decimals; ++i) {
    *--start = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  if (decimals > 0) *--start = '.';
  start = DigitsBackwards(start, rest);
  if (negative) *--start = '-';
  const size_t length = static_cast<size_t>(end - start);
  std::memcpy(out, start, length);
  return out + length;
}

void AppendFixedDecimal(std::string& text, double value, int decimals) {
  char buffer[kFixedDecimalBuffer];
  text.append(buffer, WriteFixedDecimal(buffer, value, decimals));
}

}  // namespace vel
