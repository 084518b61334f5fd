#pragma once
// The PDF of a hardcopy: one page whose user space is the plotter's own
// (one unit a plotter step, the origin at the lower left), so every stroke
// is written in the stream's numbers, the labels in the standard Courier
// font in the plotter's character cells. Written here rather than through
// the vector library, whose general PDF writer takes several times the
// time a full plot may (a survey of 32000 readings and its thousands of
// tics in well under a tenth of a second).

#include <string>

#include "hardcopy/hpgl_drawing.h"

namespace vel {

/// The whole file: a page of `widthPoints` x `heightPoints`.
std::string PdfOfDrawing(const HpglDrawing& drawing, double widthPoints, double heightPoints);

}  // namespace vel
