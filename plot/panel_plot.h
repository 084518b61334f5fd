#pragma once
// The panel plot: the stacked profile panels on the graphics screen and the
// key loop that leads to the line operations, the curve editor and the
// hardcopy plots.

#include "shell/vel72k.h"

namespace vel {

/// How the plot was left.
struct PlotExit {
  bool leaveScreenPlot = false;  // true: the screen plot ends with `result`
  OpResult result = OpResult::kMainMenu;
};

/// Draws the whole plot and runs its key loop. Back to the menu (full
/// redraw, item 1) unless a hardcopy plot ended the screen plot.
PlotExit DrawPlot(Vel72k& program);

/// The "GO TO PLOT" checks: false (after the message) when there is no panel
/// to plot; ranges of zero width are widened to one unit with a warning.
bool GoToPlotChecks(Vel72k& program);

}  // namespace vel
