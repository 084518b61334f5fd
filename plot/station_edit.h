#pragma once
// The station edit of the curve editor's geometry mode: on row 1 of the
// drawn plot it asks how to correct the stations of the chosen line (and of
// every line of the same name in a panel, or of every line of the store
// when the line was taken for all lines), and writes each correction into
// the store at once. The readings and flags are left alone. The lines being
// treated are shown in their bright colours while the dialogue runs.

#include "core/plot_settings.h"
#include "shell/vel72k.h"

namespace vel {

/// Runs the station edit for `line` (1..profileCount; any other number
/// returns at once) on the plot drawn with `geometry`, until Esc at its
/// first question. `allLines` treats every line of the store and offers the
/// shift of all of them.
void StationEdit(Vel72k& program, int line, bool allLines, const PlotGeometry& geometry);

}  // namespace vel
