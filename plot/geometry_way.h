#pragma once
// The first question of the curve editor's geometry mode for a chosen line:
// a line with fiducial markers may be adjusted from marker to marker
// instead of going to the station edit.

#include "shell/vel72k.h"

namespace vel {

/// True when the user asks for the marker adjustment of `line`. Asked on
/// row 1 only for a line taken alone (not for all lines) whose hasMarkers
/// is 1; "Y" (either case) answers yes, any other key no. False without a
/// question otherwise, and for a line number out of the store.
bool ChoosesMarkerAdjustment(Vel72k& program, int line, bool allLines);

}  // namespace vel
