#pragma once
// Eight decimal digits combined at once: the number of a 64-bit word whose
// bytes hold the digit values 0-9, the first (most significant) digit in
// the lowest byte. Three multiplications in place of eight steps of a loop.

#include <cstdint>

namespace vel {

inline uint64_t EightDigits(uint64_t v) {
  v = v * 10 + (v >> 8);  // each pair of digits in its lower byte
  return ((v & 0x000000FF000000FF) * (100 + (uint64_t{1000000} << 32)) +
          ((v >> 16) & 0x000000FF000000FF) * (1 + (uint64_t{10000} << 32))) >>
         32;
}

}  // namespace vel
