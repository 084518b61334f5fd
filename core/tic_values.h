#pragma once
// Tic values of an axis: the multiples of the increment that lie within a
// range. Tics always fall on multiples of the increment, counted from 0.

#include <cmath>

namespace vel {

/// Most tics of one kind drawn over a range; a finer increment draws none.
inline constexpr double kMaxTicsPerAxis = 10000;

/// Calls visit(v) for every multiple v of `increment` with low <= v <= high,
/// ascending. An increment that is not above 0, a range or increment that is
/// not finite, or more than kMaxTicsPerAxis tics: no tics at all, so a bad
/// setting can never stall the drawing.
template <typename Visit>
void ForEachTic(float low, float high, float increment, Visit&& visit) {
  if (!(increment > 0) || !std::isfinite(increment) || !std::isfinite(low) ||
      !std::isfinite(high) || low > high) {
    return;
  }
  const double step = increment;
  const double first = std::ceil(low / step);
  const double last = std::floor(high / step);
  if (!std::isfinite(first) || !std::isfinite(last) || last - first > kMaxTicsPerAxis) return;
  // The tic value is taken to single precision, as the range is held, so an
  // end of the range that is a multiple (0.8 with tics of 0.1) is included.
  // The multiples are counted, not stepped to: beyond 2^53 adding 1 to k
  // changes nothing, and a range of no width out there never ended; the
  // same value twice is visited once.
  const auto count = static_cast<long long>(last - first) + 3;
  float previous = std::nanf("");
  for (long long i = 0; i < count; ++i) {
    const float v = static_cast<float>((first - 1 + static_cast<double>(i)) * step);
    if (v == previous) continue;
    previous = v;
    if (v >= low && v <= high) visit(v);
  }
}

}  // namespace vel
