#pragma once
// Reading a screen's text in tests.

#include <string>

#include "platform/screen.h"

namespace vel::testing {

/// Row `row` (1-based) of the visible screen as UTF-8, trailing blanks
/// removed; "" past the last row.
std::string ScreenRow(const Screen& screen, int row);

/// The characters (CP437 codes as they are) of columns `first` to `last` of
/// a row of the active page, cut at column 80.
std::string ScreenCells(const Screen& screen, int row, int first, int last);

}  // namespace vel::testing
