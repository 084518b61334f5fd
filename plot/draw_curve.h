#pragma once
// One line's curve on the screen: the curve walk (core/curve_walk.h) drawing
// through a pen of screen pixels. Shared by the panel plot and the curve
// editor, which draws its work copies through a values array.

#include "core/curve_points.h"
#include "core/curve_walk.h"
#include "shell/vel72k.h"

namespace vel {

/// Draws the curve of `request.line` on the screen.
void DrawCurve(Vel72k& program, const CurveRequest& request);

/// The same from the line's points read beforehand (`points.line()` is
/// drawn), so that both components of a line take one read of the store.
void DrawCurve(Vel72k& program, const CurveRequest& request, const CurvePoints& points);

}  // namespace vel
