#pragma once
// The contour writer's decisions for one line, apart from its questions
// and its file: where the line's readings go on the map, from the options
// and the answers given for the line, and which record, if any, each of its
// points makes.

#include <optional>
#include <string>
#include <string_view>

#include "core/profile_store.h"
#include "textout/contour_geometry.h"
#include "textout/contour_options.h"

namespace vel {

/// The questions a line of a survey geometry needs before it is placed.
enum class LineQuestions {
  kNone,            // 1 and 3: the coordinate runs on from line to line
  kLineCoordinate,  // 2 and 4: the line's constant coordinate is typed
  kStraightLine,    // any other: two points of the line are typed
};

/// The questions of `geometry`.
LineQuestions QuestionsFor(int geometry);

/// What was answered for one line; only the fields of its questions count.
struct LineAnswers {
  std::optional<float> lineCoordinate;  // none: the line is omitted
  float x0 = 0, y0 = 0;                 // the initial point
  float x1 = 0, y1 = 0;                 // a further point
  std::optional<float> lineNumber;      // Geosoft's typed number; none: X0
};

/// Where the readings of a line go, and the number of its line record.
struct PlacedLine {
  LinePlacement placement;
  float lineNumber = 0;
};

/// Places a line whose first point is at `initialStation`; none when it is
/// left out (no coordinate typed, or the two points are the same). With
/// geometries 1 and 3 the running line coordinate in `options` moves on.
std::optional<PlacedLine> PlaceLine(ContourFileOptions& options, std::string_view lineName,
                                    float initialStation, const LineAnswers& answers);

/// The data record of `point` on the placed line; none for a comment and
/// for a reading missing (above kMissingAbove) in the component checked:
/// the inphase when only it is written, the conductivity otherwise.
std::optional<std::string> ContourPointRecord(const DataPoint& point,
                                              const LinePlacement& placement, int components,
                                              bool withTime);
/// The same record appended to `out`; false (nothing appended) where
/// ContourPointRecord gives none.
bool AppendContourPointRecord(std::string& out, const DataPoint& point,
                              const LinePlacement& placement, int components, bool withTime);

}  // namespace vel
