#pragma once
// "GPS Positioning": the menu that names a time-stamped data file, a GPS
// position file and the XYZ file to create, with the formats and readings
// wanted, and runs the merge.

#include "gps/gps_settings.h"
#include "shell/vel72k.h"

namespace vel {

/// The settings a visit of the menu starts from: empty names, the formats'
/// defaults, and the mode, orientation and components the screen plot
/// shows.
GpsMergeSettings InitialGpsMergeSettings(const ScreenPlotSettings& plot);

/// Runs the menu until "RETURN TO MAIN MENU" (kMainMenu, the screen cleared)
/// or "End program" (kEndProgram).
OpResult gpsMergeMenu(Vel72k& program);

}  // namespace vel
