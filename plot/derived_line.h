#pragma once
// The new line of Modify: the difference of two lines point by point, the
// total field SQRT((0.259 x Q)^2 + I^2) of one line's two components, or
// both in one step. Built at the end of the store, after the last point in
// use; a reading missing in either line gives 7001 there.

#include <string>

#include "core/profile_store.h"
#include "platform/status.h"

namespace vel {

enum class ModifyKind { kSubtract, kBoth, kAdd };

/// Whether the second line has the first one's geometry: the same first and
/// last stations, and a reading at the same station for every reading of
/// the first line, in order (comment points do not take part). Fails when a
/// point cannot be read.
Result<bool> SameGeometry(const ProfileStore& store, int first, int second);

/// Appends the new line built from `first` (and `second` for subtract and
/// both) under `name` with the first line's component, mode, orientation,
/// direction, date and time; its points keep the first line's stations,
/// flags and times of day, comment points copied. The points stop at the
/// store's end. Answers the new line's number; on a failure to store a
/// point the store is left as it was.
Result<int> AppendDerivedLine(ProfileStore& store, ModifyKind kind, int first, int second,
                              const std::string& name);

}  // namespace vel
