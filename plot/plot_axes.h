#pragma once
// The axes and frame of one panel: the station axis along the bottom with
// its labels on the last text row, and one or two value axes at the sides.

#include "plot/label_plan.h"
#include "plot/plot_screen.h"
#include "shell/vel72k.h"

namespace vel {

/// Which sides of the panel a value axis is drawn and labelled on.
enum class AxisSide { kBoth, kLeft, kRight };

/// Station tics of one panel; with `labelled` the large tics are labelled on
/// the last text row (only the first panel does this).
void DrawStationAxis(Vel72k& program, const PlotScreen& screen, PanelBox box, int colour,
                     bool labelled);

/// Value tics, labels and zero line of one panel for the component letter
/// ('C' conductivity, anything else inphase). With a plan, the labels it
/// leaves out are not printed.
void DrawValueAxis(Vel72k& program, const PlotScreen& screen, PanelBox box, char letter,
                   AxisSide side, int colour, LabelPlan* plan = nullptr);

/// The value axes of axisComponents: both sides for one plotted component,
/// left and right for two.
void DrawValueAxes(Vel72k& program, const PlotScreen& screen, PanelBox box, int colour,
                   LabelPlan* plan = nullptr);

/// Notes the labels DrawValueAxes would print for the panel, in its order.
void PlanValueAxes(const Vel72k& program, const PlotScreen& screen, PanelBox box, LabelPlan& plan);

/// The panel's frame; without vertical grid lines its top edge stays open.
void DrawPanelFrame(Vel72k& program, PanelBox box, int colour);

}  // namespace vel
