#pragma once
// Fixed-notation number texts for the GIS exports, the same bytes as
// std::to_chars(..., std::chars_format::fixed, decimals) (the exact binary
// value rounded half to even) but made with integer arithmetic for the
// magnitudes a survey has, which is several times faster.

#include <string>

namespace vel {

/// The most characters WriteFixedDecimal writes for a finite double with up
/// to kMaxFixedDecimals decimals.
inline constexpr int kMaxFixedDecimals = 9;
inline constexpr int kFixedDecimalBuffer = 330;

/// Writes `value` (finite) with `decimals` (0..kMaxFixedDecimals) digits
/// after the point at `out`, which has room for kFixedDecimalBuffer
/// characters; returns the end of the text.
char* WriteFixedDecimal(char* out, double value, int decimals);

/// The same text appended to `text`.
void AppendFixedDecimal(std::string& text, double value, int decimals);

}  // namespace vel
