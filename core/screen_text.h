#pragma once
// Printing at a place of the text screen the way every screen of the suite
// does: a text never runs on into the next row.

#include <string>
#include <string_view>

#include "platform/screen.h"

namespace vel {

/// Prints text at (row, col), cut at the row end; the part left of column 1
/// is dropped, and nothing is printed off the screen.
void PrintCut(Screen& screen, int row, int col, std::string_view text);

/// `count` copies of `c` (none for a count below 1): the rules and blanks
/// of frames and fields.
inline std::string Repeat(char c, int count) {
  return count > 0 ? std::string(static_cast<size_t>(count), c) : std::string();
}

}  // namespace vel
