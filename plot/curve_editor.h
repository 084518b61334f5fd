#pragma once
// The curve editor of the plot screen (F3 edit, F4 geometry): a line chosen
// in a small box, then edited (curve_edit.h) or its stations corrected.
// When it ends the caller runs the plot checks and draws the plot again.

#include "shell/vel72k.h"

namespace vel {

void CurveEditor(Vel72k& program, bool geometryMode, const PlotGeometry& geometry);

/// The panel slot (0-based, counted over the panels with a shown member) of
/// the first shown panel `line` is in; -1 when it is in none.
int SlotOfLine(const Vel72k& program, int line);

/// The line choice: Up/Down through the lines of shown panels, F1 Status,
/// Enter takes the line (F2 too in geometry mode, with `allLines` set).
/// False after Esc.
bool ChooseLine(Vel72k& program, bool geometryMode, int& line, bool& allLines);

}  // namespace vel
