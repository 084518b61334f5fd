#pragma once
// What a fuzz target asserts about a parser's result: a broken promise ends
// the run with abort(), which libFuzzer reports as a crash and keeps the
// input of.

#include <cstdlib>

namespace vel::fuzz {

inline void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace vel::fuzz
