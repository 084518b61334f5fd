#pragma once
// The HPGL command stream of a whole hardcopy plot: initialisation, the
// panels with their curves, frames, tics, labels and names, the title and
// the end sequence (framed for the LaserJet's HP-GL/2 mode).

#include <functional>

#include "core/plot_settings.h"
#include "core/profile_store.h"
#include "hardcopy/hpgl_writer.h"
#include "hardcopy/page_geometry.h"
#include "hardcopy/plotter_settings.h"

namespace vel {

/// What a plot draws, all read while the stream is written.
struct HpglPlotInput {
  const ProfileStore& store;
  const ScreenPlotSettings& plot;
  const PanelLayout& panels;
  int gapMode = 2;
  const PlotterSettings& settings;
  bool laserJet = false;
};

/// Told when the title does not fit on the page (it is then left out).
using NoRoomForTitle = std::function<void()>;

/// Writes the plot; Escape (asked through the writer) jumps to the end
/// sequence. The writer's failure is the outcome.
void WriteHpglPlot(const HpglPlotInput& input, HpglWriter& out, const NoRoomForTitle& noRoom);

/// The page layout of the settings.
PageLayout PageLayoutOf(const PlotterSettings& settings);

/// The curve window extension W: -1 for "F" (no window), else the panel
/// height times the percentage.
float CurveWindowExtension(const std::string& curveWindow, float panel);

}  // namespace vel
