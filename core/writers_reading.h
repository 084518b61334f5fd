#pragma once
// The value columns of a reading record as the writers lay them out, read
// in one pass: columns 5-34 hold three fields of ten characters in the
// picture "######.###" (the logger's picture and the fixed-point text of
// the line save and the conversion alike): blanks, at most one sign and
// digits before the point in the seventh column, three digits after it.
// Each value is the single of the correctly rounded double of the field's
// decimal, as the leading-number conversion of the field gives it.

#include <array>
#include <cstddef>

namespace vel {

/// Columns a reading record needs for the one-pass read.
inline constexpr size_t kWritersReadingColumns = 34;

/// The three values of the reading record at `record` (at least
/// kWritersReadingColumns bytes are read) when its value fields are all in
/// the writers' picture and columns 2-4 hold no line end; false otherwise
/// (`values` then undefined), and the record must be read the long way.
bool ScanWritersReading(const char* record, std::array<float, 3>& values);

}  // namespace vel
