#pragma once
// The print run started from the printer plot menu, to the printer on LPT1
// or, as a preview, into a PNG file of the page.

#include "hardcopy/printer_plot_settings.h"
#include "shell/vel72k.h"

namespace vel {

/// "GO TO PLOT": prints the plot on LPT1. A printer failure shows its
/// message; Esc while printing stops the run. The caller redraws the menu.
void printPlot(Vel72k& program, const PrinterPlotSettings& settings);

/// The file name a preview takes when the user just presses Enter.
inline constexpr const char* kPreviewDefaultName = "PRNT72K.PNG";

/// Asks for a file name on row 22 and writes the page the print run would
/// print there as a PNG. The caller redraws the menu.
void PreviewPlot(Vel72k& program, const PrinterPlotSettings& settings);

/// The message of a printer failure code.
std::string PrinterFailureText(int code);

}  // namespace vel
