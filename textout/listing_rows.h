#pragma once
// The text rows of a data listing, the same for the screen, the printer and
// a file (which add their own line ends): a block of five heading rows per
// profile line, then one row per point.

#include <array>
#include <string>

#include "core/profile_store.h"

namespace vel {

/// The five heading rows of a line's block: name, date and time, component
/// and dipole, start and final station, column headers.
std::array<std::string, 5> LineHeadingRows(const ProfileStore& store, const ProfileLine& line);

/// The row of one point of `line`: a comment, a skipped reading, or the
/// station with its value(s), time stamp and marks.
std::string PointRow(const ProfileStore& store, const ProfileLine& line, const DataPoint& point);
/// The same row appended to `row`, so a listing of many points can reuse one
/// text.
void AppendPointRow(std::string& row, const ProfileStore& store, const ProfileLine& line,
                    const DataPoint& point);

/// The last two characters of a number's text form (5 gives " 5", 1996 "96").
std::string LastTwoDigits(int value);

}  // namespace vel
