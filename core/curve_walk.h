#pragma once
// The walk over one line's points that turns them into a curve: which
// stations lie in the drawn range, where a gap breaks the curve (the gap
// mode, missing readings above 7000), where the fiducial markers and the
// comment marks go. It draws through a CurvePen, so the screen, a pen
// plotter and a raster image each draw the same curve in their own way.
// Positions are pixels of the plot: x from the left edge given, y from the
// request's base row upwards.

#include <cstdint>
#include <span>

#include "core/plot_settings.h"
#include "core/profile_store.h"

namespace vel {

/// Where the curve's values come from.
namespace curve_values {
inline constexpr int kConductivity = -101;
inline constexpr int kInphase = -102;
inline constexpr int kArray = -103;  // CurveRequest::values, indexed by point number
}  // namespace curve_values

/// Gap modes: how a point that starts a new segment is joined.
namespace gap_mode {
inline constexpr int kNot = 0;
inline constexpr int kYes = 1;
inline constexpr int kAuto = 2;
}  // namespace gap_mode

struct CurveRequest {
  int line = 1;
  int component = curve_values::kConductivity;
  /// The values for curve_values::kArray, indexed like the store's points; a
  /// point beyond its end counts as missing.
  std::span<const float> values;
  float xScale = 0;     // pixels per station unit
  float yScale = 0;     // pixels per value unit
  float baseValue = 0;  // the value drawn on the base row
  int baseRow = 0;      // the panel's bottom row of pixels
  float pattern = -1;   // for the pen: 16-bit line pattern held as a real, -1 solid
  int colour = 15;      // for the pen
  int markers = 1;      // 1: fiducial markers drawn as arrows
  int gapMode = gap_mode::kAuto;
  /// Stations drawn: equal values mean lengthMin..lengthMax; a reversed pair
  /// is swapped; the pair is clipped to lengthMin..lengthMax.
  float stationFrom = 0;
  float stationTo = 0;
};

/// What the walk draws with.
class CurvePen {
 public:
  virtual ~CurvePen() = default;
  /// Sets a dot at (x, y) and leaves the pen there.
  virtual void DotAt(long long x, long long y) = 0;
  /// Draws from the pen's place to (x, y) in the curve's pattern and leaves
  /// the pen there.
  virtual void LineTo(long long x, long long y) = 0;
  /// A solid stroke of a mark (a marker's arrow, a comment's asterisk); the
  /// pen's place is not changed.
  virtual void Stroke(double x1, double y1, double x2, double y2) = 0;
};

/// Walks the points of `request.line` in `store` (1..profileCount), the
/// station range clipped to plot.lengthMin..lengthMax, x 0 at `leftPixel`.
void WalkCurve(const ProfileStore& store, const ScreenPlotSettings& plot,
               const CurveRequest& request, long long leftPixel, CurvePen& pen);

class CurvePoints;
/// The same over the points of a line read beforehand (core/curve_points.h),
/// for several curves of one line; `points.line()` is walked.
void WalkCurve(const CurvePoints& points, const ScreenPlotSettings& plot,
               const CurveRequest& request, long long leftPixel, CurvePen& pen);

}  // namespace vel
