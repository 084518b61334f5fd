#pragma once
// The range and tic questions of the screen plot menu (items 2 to 7).

#include <string>

#include "shell/vel72k.h"

namespace vel {

/// Most small tics an axis may get over its range: more would only blacken
/// the axis and keep the drawing busy for a long time.
inline constexpr float kMostSmallTics = 1000.0f;

/// A typed answer to item 2-7 ("MIN,MAX" or "SMALL,LARGE") checked and
/// stored as the menu does: nullptr when it was stored, else the refusal
/// the menu shows on row 22 (the settings unchanged). Pure: the subcommands
/// set their options with it.
const char* SetPlotMenuPair(ScreenPlotSettings& plot, int item, const std::string& answer);

/// Asks on rows 21 and 22 for the pair of item 2-7 until the answer is valid
/// or empty (Esc counts as empty). A bad answer shows its message on row 22,
/// waits for a key and asks again. Stored values are always finite, the
/// first below the second, and tics above 0. True when a pair was stored.
bool AskPlotMenuPair(Vel72k& program, int item);

}  // namespace vel
