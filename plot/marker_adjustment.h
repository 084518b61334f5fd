#pragma once
// Geometry mode's fiducial-marker adjustment: the cursor walks the line by
// itself and stops at every reading with a marker, where the user gives the
// marker's true station; the stations between two markers are rescaled
// linearly onto the corrected ones and each marker starts a new segment.
// The store changes only when the walk is finished.

#include <vector>

#include "shell/vel72k.h"

namespace vel {

/// Rescales stations[from..to] (inclusive) so that oldPrev maps to newPrev
/// and oldThis to newThis. A stretch whose old ends are equal is spread
/// evenly by position from newPrev to newThis (no division by zero).
void RescaleStretch(std::vector<float>& stations, int from, int to, float oldPrev, float newPrev,
                    float oldThis, float newThis);

/// Walks `line` on the drawn plot and writes the corrected stations, flags
/// and point range into the store when the walk is finished.
void AdjustMarkers(Vel72k& program, int line, const PlotGeometry& geometry);

}  // namespace vel
