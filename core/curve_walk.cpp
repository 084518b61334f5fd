/*
 * Binds the walk template to the virtual CurvePen, over points read from the store or already held
 * by the caller.
 */
#include "core/curve_walk.h"

#include "core/curve_points.h"
#include "core/curve_walk_with.h"

namespace vel {

void WalkCurve(const ProfileStore& store, const ScreenPlotSettings& plot,
               const CurveRequest& request, long long leftPixel, CurvePen& pen) {
  // Lives for this call only, so every curve drawn through this overload reads its line again.
  CurvePoints points;
  points.Read(store, request.line);
  WalkCurveWith(points, plot, request, leftPixel, pen);
}

void WalkCurve(const CurvePoints& points, const ScreenPlotSettings& plot,
               const CurveRequest& request, long long leftPixel, CurvePen& pen) {
  WalkCurveWith(points, plot, request, leftPixel, pen);
}

}  // namespace vel
