#pragma once
// Rounding to a whole number, halves to even, without a library call: in
// the default floating-point rounding mode, adding and taking away 1.5 * 2^52
// does exactly that for |v| < 2^51. The plot rounds every point, tic and
// label this way; the SSE2 walk uses the same constant lane by lane.

namespace vel {

inline constexpr double kRoundingShift = 6755399441055744.0;   // 1.5 * 2^52
inline constexpr double kShiftRoundable = 2251799813685248.0;  // 2^51

/// `v` rounded half to even; only for |v| < kShiftRoundable.
inline double RoundedWhole(double v) {
  return (v + kRoundingShift) - kRoundingShift;
}

}  // namespace vel
