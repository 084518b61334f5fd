#pragma once
// The curves of one printer-plot panel, sampled once per panel into a value
// per column, so each band only looks one value up per column and curve.
// The walk over a line's points decides where the curve runs, where it
// breaks (a new segment, a missing reading, a column out of range) and
// which columns between two readings are bridged by interpolation.

#include <cstdint>
#include <vector>

#include "core/profile_store.h"
#include "hardcopy/printer_plot_geometry.h"

namespace vel {

/// An entry of a curve slot without a value.
inline constexpr float kNoCurveValue = -9999.0f;
inline constexpr int kMaxCommentMarks = 200;

/// One curve: (component maximum - value) per column, or kNoCurveValue.
struct CurveSlot {
  bool conductivity = true;
  std::vector<float> columns;
};

/// Which value of a point a curve takes (FetchPointField numbers).
enum class CurveField : int { kConductivity = 2, kInphase = 3 };

/// Fills `slot` for `line` and `field` between columns left and right, and
/// writes the columns of the line's comment points into `comments` from its
/// first entry (at most kMaxCommentMarks). The station range is
/// lengthMin..lengthMax.
void sampleCurveColumns(const ProfileStore& store, int line, CurveField field, float maximum,
                        float lengthMin, float lengthMax, const DotPlotGeometry& geometry,
                        CurveSlot& slot, std::vector<int>& comments);

}  // namespace vel
