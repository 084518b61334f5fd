#pragma once
// The one-key questions of the screen plot menu (items 9 to 14).

#include "shell/vel72k.h"

namespace vel {

/// Sets the setting of item 9-14 from its answer key (upper case) as the
/// menu does: one of the item's letters sets it, any other key the default.
/// True for the items the panel assignment depends on (9, 10 and 11).
bool SetPlotMenuChoice(Vel72k& program, int item, char key);

/// Asks the question of item 9-14 on rows 21 and 22 and sets its setting
/// from one key (upper-cased; a key outside the options takes the default).
/// True for the items the panel assignment depends on (9, 10 and 11).
bool AskPlotMenuChoice(Vel72k& program, int item);

}  // namespace vel
