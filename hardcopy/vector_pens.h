#pragma once
// How the vector files draw the plotter's pens: a colour per pen number, a
// width (the PW width, or a fine pen's), and a dash pattern per line type,
// the same for every format.

#include <vector>

#include "hardcopy/hpgl_drawing.h"

namespace vel {

struct PenColour {
  double r, g, b;
};

/// Pen 1 draws the frames in black; the others cycle through ten colours.
PenColour ColourOfPen(int pen);
/// The pen's width in mm: its PW width, else 0.35.
double PenWidthMm(const HpglPen& pen);
/// Dash pattern of a line type in mm (on, off, ...): 1 dots, 2 short
/// dashes, 3 long dashes, 4 dash dot, 5 long and short dashes, 6 dash and
/// two dots; empty (solid) for any other.
std::vector<double> DashesOf(int lineType);

}  // namespace vel
