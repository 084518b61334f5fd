#include "textout/contour_placement.h"

#include "core/contour_record.h"
#include "textout/contour_xyz_encoder.h"

namespace vel {

LineQuestions QuestionsFor(int geometry) {
  switch (geometry) {
    case 1:
    case 3:
      return LineQuestions::kNone;
    case 2:
    case 4:
      return LineQuestions::kLineCoordinate;
    default:
      return LineQuestions::kStraightLine;
  }
}

std::optional<PlacedLine> PlaceLine(ContourFileOptions& options, std::string_view lineName,
                                    float initialStation, const LineAnswers& answers) {
  PlacedLine placed;
  placed.placement.geometry = options.surveyGeometry;
  placed.placement.initialStation = initialStation;
  switch (QuestionsFor(options.surveyGeometry)) {
    case LineQuestions::kNone:
      placed.placement.lineCoordinate = NextLineCoordinate(options, lineName);
      placed.lineNumber = placed.placement.lineCoordinate;
      return placed;
    case LineQuestions::kLineCoordinate:
      if (!answers.lineCoordinate) return std::nullopt;
      placed.placement.lineCoordinate = *answers.lineCoordinate;
      placed.lineNumber = *answers.lineCoordinate;
      return placed;
    case LineQuestions::kStraightLine: {
      std::optional<StraightLine> straight =
          MakeStraightLine(answers.x0, answers.y0, answers.x1, answers.y1);
      if (!straight) return std::nullopt;
      placed.placement.straight = *straight;
      placed.lineNumber = answers.lineNumber.value_or(answers.x0);
      return placed;
    }
  }
  return std::nullopt;
}

std::optional<MapReading> ContourPointReading(const DataPoint& point,
                                              const LinePlacement& placement, int components,
                                              bool withTime) {
  if (point.flags == point_flag::kComment) return std::nullopt;
  const float checked =
      components == contour_components::kInphase ? point.inphase : point.conductivity;
  if (checked > kMissingAbove) return std::nullopt;
  const MapPosition at = ReadingPosition(placement, point.station);
  MapReading reading;
  reading.station = point.station;
  reading.x = at.x;
  reading.y = at.y;
  reading.conductivity = point.conductivity;
  reading.inphase = point.inphase;
  if (withTime) reading.timeOfDay = point.timeOfDay;
  return reading;
}

std::optional<std::string> ContourPointRecord(const DataPoint& point,
                                              const LinePlacement& placement, int components,
                                              bool withTime) {
  const std::optional<MapReading> reading =
      ContourPointReading(point, placement, components, withTime);
  if (!reading) return std::nullopt;
  return ContourXyzEncoder('A', components).Reading(*reading);
}

}  // namespace vel
