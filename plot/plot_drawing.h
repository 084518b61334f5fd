#pragma once
// Drawing the whole plot screen: the graphics mode of the setup, the panels
// stacked from the top with their curves, axes and frames, and the
// function-key line.

#include <optional>

#include "core/curve_points.h"
#include "plot/plot_screen.h"
#include "shell/vel72k.h"

namespace vel {

/// Switches to the setup's graphics mode and draws the plot. Nothing (after
/// the "NO GRAPHIC MODE" message on the text screen) when the setup names
/// no graphics mode or the adapter lacks it.
std::optional<PlotScreen> DrawPlotScreen(Vel72k& program);

/// Draws the panels of the current layout onto a screen already in `plot`'s
/// mode. A panel without members takes no slot.
void DrawPanels(Vel72k& program, const PlotScreen& plot);

/// The curves of one line in its panel (none when its mode or orientation is
/// not plotted), with their attributes set on the way; the line's points are
/// read once into `points` for both its curves.
void DrawLineCurves(Vel72k& program, const PlotScreen& plot, PanelBox box, int line,
                    CurvePoints& points);

}  // namespace vel
