#pragma once
// The screen plot: the text-mode menu of the plot settings from which the
// panels are drawn on the graphics screen.

#include "shell/vel72k.h"

namespace vel {

/// The main menu's "P l o t   D a t a": the defaults step, the panel
/// assignment, then the menu until "RETURN TO MAIN MENU" (result 1), "End
/// program" (result 2) or a hardcopy plot that ends the screen plot (its
/// result). The screen is in text mode 80 x 25 on return.
void ScreenPlot(Vel72k& program, OpResult& result);

}  // namespace vel
