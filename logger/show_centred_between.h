#pragma once
#include <string_view>

#include "core/console_kit.h"

namespace vel {

/// Prints `text` on `row` centred between columns `left` and `right`: from
/// column round(left + (right - left) / 2 - length / 2). A text that would
/// start left of `left` or pass column 79 is not printed; it only beeps.
void ShowCentredBetween(ConsoleKit& kit, std::string_view text, int row, int left, int right);

}  // namespace vel
