#pragma once
// The settings every entry of the screen plot starts from: what the store
// holds decides the plotted modes, components and orientations, its extents
// the ranges, and the tic rule the tic increments.

#include <array>

#include "shell/vel72k.h"

namespace vel {

/// Lowest values of a station range and of a conductivity or inphase range
/// that mean no data of that kind is loaded (the empty store's extents).
inline constexpr float kNoStationData = 1e20f;
inline constexpr float kNoValueData = 9000.0f;

/// The defaults step of an entry: grid lines, axis components, gap mode and
/// markers reset, letter settings from the store's lines, ranges from its
/// extents and tics by ApplyTicRule.
void SetPlotDefaults(Vel72k& program);

/// The tic rule for a range of width d = |high - low|: large = 10^floor(log10
/// d), small = large * 0.1. The tics keep their values when the range is not
/// available or d is 0 (or not finite).
void ApplyTicRule(float low, float high, bool available, float& ticSmall, float& ticLarge);

/// The axis labels for a `plotComponents` letter: Q gives ('C','X'), I gives
/// ('I','X'), anything else ('C','I').
std::array<char, 2> AxisComponentsFor(Components plotComponents);

}  // namespace vel
