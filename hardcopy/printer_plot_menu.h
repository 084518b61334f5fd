#pragma once
// The dot-matrix printer plot menu, started by F8 on the screen plot.

#include "hardcopy/printer_plot_settings.h"
#include "shell/vel72k.h"

namespace vel {

/// Runs the menu; `result` becomes 6 (back to the screen plot), 1 (main
/// menu) or 2 (end the program). "PRNT72K.INI" is read at entry and written
/// at every exit.
void printerPlotMenu(Vel72k& program, int& result);

/// The settings the menu starts from: "PRNT72K.INI" (or the settings of a
/// missing file) for the panels of the plot, with the axis level of its
/// components.
PrinterPlotSettings PrinterPlotEntrySettings(const Vel72k& program);

/// The key on the menu that writes the page as a PNG file instead of
/// printing it.
inline constexpr char kPreviewKey = 'P';

}  // namespace vel
