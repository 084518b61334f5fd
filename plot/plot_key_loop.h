#pragma once
// The key loop of the plot screen: function keys lead to the line
// operations, the curve editor and the hardcopy plots; Esc and F10 go back
// to the screen plot menu.

#include "shell/vel72k.h"

namespace vel {

/// What the plot does after its key loop.
enum class PlotNext {
  kMenu,            // back to the screen plot menu
  kRedraw,          // draw the whole plot again
  kCheckAndRedraw,  // the "GO TO PLOT" checks, then draw again
  kLeave,           // end the screen plot with `result`
};

struct PlotKeyOutcome {
  PlotNext next = PlotNext::kMenu;
  OpResult result = OpResult::kMainMenu;
};

/// Waits for keys on the drawn plot until one leads elsewhere.
PlotKeyOutcome PlotKeyLoop(Vel72k& program, const PlotGeometry& geometry);

}  // namespace vel
