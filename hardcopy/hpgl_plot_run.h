#pragma once
// The plot run of the plotter and LaserJet menu's "GO TO PLOT": where the
// output goes, the stream, Escape, and the device's error messages.

#include <string>

#include "hardcopy/plotter_settings.h"
#include "shell/vel72k.h"

namespace vel {

/// Asks for the output and plots until one run is finished, Escape is
/// pressed at the prompt, or the plot was abandoned with Escape.
void PlotHpgl(Vel72k& program, PlotterKind kind, const PlotterSettings& settings);

/// The message of a device error of the plot run.
std::string PlotterErrorText(int code);

}  // namespace vel
