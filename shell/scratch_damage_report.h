#pragma once
// Something outside the program may cut the store's scratch file short; the
// points kept there are then lost, and the user is told so once rather than
// shown zeros as data.

#include "shell/vel72k.h"

namespace vel {

/// Shows the damage window the first time after the scratch file was found
/// cut short; nothing otherwise.
void ReportScratchDamage(Vel72k& program);

}  // namespace vel
