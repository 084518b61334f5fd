#pragma once
// The plotter and LaserJet menu: page layout, the look of the plot, pens
// and line types, and the output port, kept in "PLOT72K.INI".

#include "hardcopy/plotter_settings.h"
#include "shell/vel72k.h"

namespace vel {

/// `kind` on entry: 1 the LaserJet, any other value the plotter. On return
/// 6 (back to the screen plot), 1 (main menu) or 2 (end the program, the
/// screen cleared).
void PlotterMenu(Vel72k& program, int& kind);

/// The settings the menu starts from: "PLOT72K.INI" (or a fresh start) for
/// the panels of the plot, the LaserJet's hardware handshake and the level
/// of the length axis.
PlotterSettings PlotterEntrySettings(const Vel72k& program, PlotterKind kind);

}  // namespace vel
