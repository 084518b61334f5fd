#pragma once
// The dialogues of the printer plot menu's items 2 to 18, on rows 21 to 23.
// Each changes the settings only by a complete answer; Esc in a typed
// answer leaves the item as it was.

#include "hardcopy/printer_plot_settings.h"
#include "shell/vel72k.h"

namespace vel {

/// Runs the dialogue of `item` (2-9, 11-18) on `settings`.
void RunPrinterItemDialogue(Vel72k& program, PrinterPlotSettings& settings, int item);

}  // namespace vel
