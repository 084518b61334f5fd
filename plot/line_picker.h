#pragma once
// Picking lines in the line operations' window: a "*" cursor moved by Up and
// Down through the list, column after column; Enter adds the line under it
// to the pick list (a line once only) and shows the count; a letter of the
// operation ends the picking, and so does a pick list of the length the
// operation needs.

#include <string_view>
#include <vector>

#include "plot/line_window.h"

namespace vel {

struct PickOutcome {
  bool escaped = false;    // Esc: the operation ends unchanged
  char key = 0;            // the letter that ended the picking, 0 otherwise
  std::vector<int> lines;  // line numbers in the order picked
};

/// Picks lines until Esc, one of `endKeys` (taken in upper case) or, when
/// `enough` is above 0, until that many lines are picked.
PickOutcome PickLines(LineWindow& window, std::string_view endKeys, int enough = 0);

}  // namespace vel
