#pragma once
// One line's curves drawn again on the plot in another shade: wiped out,
// in their own colours, or in the bright form of them that marks the lines
// a dialogue is working on. The line is drawn in every panel slot holding
// it, with the scales of the drawn plot.

#include "core/plot_settings.h"
#include "shell/vel72k.h"

namespace vel {

enum class CurveShade {
  kWiped,   // colour 0
  kNormal,  // the line's colours
  kBright,  // the line's colours + 8
};

/// The bright form of a curve colour: + 8 for the colours 0-7; a colour
/// that is already bright stays.
int BrightColour(int colour);

/// Draws the curves of `line` the plot shows (its plotted components, none
/// when its mode or orientation is not plotted) in `shade`.
void DrawLineShaded(Vel72k& program, const PlotGeometry& geometry, int line, CurveShade shade);

}  // namespace vel
