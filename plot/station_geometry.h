#pragma once
// Corrections of a line's stations that leave its readings alone: moving the
// start, stretching to a new final station, re-spacing with an increment and
// reversing, on the whole line or on one of its segments. Pure functions on
// the stations (and flags) of consecutive points; the dialogue on the plot
// fetches them from the store, applies one of these and writes them back.
//
// A correction never produces a station that is not finite: when a result
// would overflow, the function refuses (returns false) and leaves every
// station as it was, so a wild typed value is kept out of the store.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vel {

/// Positions (0-based, inclusive) of one segment among a line's points.
struct StationSegment {
  size_t first = 0;
  size_t last = 0;
  size_t size() const { return last - first + 1; }
  bool operator==(const StationSegment&) const = default;
};

/// The segments of a line with these flags: one starts at the first point
/// and at every later point before the last whose flag is above 1 (a new
/// segment, with or without a marker); each runs up to the point before the
/// next start. A flag above 1 on the last point starts nothing. No points,
/// no segments.
std::vector<StationSegment> SegmentsOf(std::span<const int16_t> flags);

/// Moves every station by `delta`. False, nothing changed, when a result
/// would not be finite.
bool ShiftStations(std::span<float> stations, float delta);

/// Stretches the stations so the first stays and the last becomes
/// `newLast`: s -> first + (s - first) * (newLast - first) / (last - first).
/// When the first and last stations are equal there is no length to
/// stretch, so the points are spread evenly from the first station to
/// `newLast` instead; a single point takes `newLast`. False, nothing
/// changed, when a result would not be finite.
bool StretchStations(std::span<float> stations, float newLast);

/// The spacing of a segment: (last - first) / (points - 1 - comment points);
/// 0 when no spacing is left to divide by.
float CurrentIncrement(std::span<const float> stations, std::span<const int16_t> flags);

/// From the first station on, each following point gets the station before
/// it plus `increment`, a comment point (flag -1) the station before it
/// unchanged. False, nothing changed, when a result would not be finite.
bool RespaceStations(std::span<float> stations, std::span<const int16_t> flags, float increment);

/// Reverses the order of the stations; whatever goes with each point stays.
void ReverseStations(std::span<float> stations);

/// The value of a station or increment typed in answer to a question:
/// nothing when the old value is to be kept, that is for an empty text, a
/// text without a value (letters, "NaN") or whose value is 0 although it is
/// not "0" itself, and a value out of the single-precision range (1E40).
/// Otherwise the leading number of the text.
std::optional<float> TypedStation(std::string_view text);

}  // namespace vel
