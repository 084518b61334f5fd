#pragma once
// The bands of one printer-plot panel: what is fixed for the whole run (the
// geometry, the labels, the tic positions) is prepared once; each band of
// eight dot rows is then built from it and the panel's sampled curves in a
// fixed order, and turned into the printer's bit-image line.

#include <string>
#include <vector>

#include "core/plot_settings.h"
#include "hardcopy/dot_matrix_band.h"
#include "hardcopy/printer_plot_curves.h"
#include "hardcopy/printer_plot_geometry.h"
#include "hardcopy/printer_plot_labels.h"
#include "hardcopy/printer_plot_settings.h"

namespace vel {

/// The tics of one axis: columns (horizontal) or rows (vertical).
struct DotTics {
  std::vector<int> small, large;
};

/// Everything a band needs that stays the same through a print run.
struct DotPlotLayout {
  DotPlotGeometry g;
  char labelsPosition = 'O';
  char gridLines = 'N';
  Components components = Components::kBoth;
  bool box = false;
  bool commentMarks = false;
  std::string axisUnit;
  int labelRow = 0;
  std::vector<DotLabel> horizontalLabels, condLabels, inphaseLabels;
  DotTics lengthTics, condTics, inphaseTics;
};

/// The curves and comment marks of one panel.
struct DotPanelContent {
  std::vector<CurveSlot> slots;  // at most four
  std::vector<int> comments;     // columns
};

/// The layout of the current settings, with the labels placed.
DotPlotLayout PrepareDotPlotLayout(const PrinterPlotSettings& settings,
                                   const ScreenPlotSettings& plot);

/// Builds the band whose top is row `bandTop` of the panel into `band`.
void BuildBand(const DotPlotLayout& layout, const DotPanelContent& panel, int bandTop,
               DotBand& band);

/// The bit-image line of `band`'s columns 1 to lineLength: ESC "L", the
/// column count, the bytes (13 sent as 15, so no carriage return is taken
/// from the graphics), CR LF.
void AppendBandLine(const DotBand& band, int lineLength, std::string& out);

}  // namespace vel
