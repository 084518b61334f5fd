#pragma once
// "Write File for Contour Package": the contour file writer with its own
// menu, "Contour File Menu". It turns the readings of the store into X-Y-value
// files for contouring packages (generic ASCII XYZ, Surfer, Geosoft) and
// shows each written file. The store is only read.

#include "shell/vel72k.h"

namespace vel {

/// Runs the writer until "Return to Main Menu" (result 1) or "End program"
/// (result 2, the screen cleared). The options start from their defaults at
/// every call.
void ContourFileWriter(Vel72k& program, OpResult& result);

}  // namespace vel
