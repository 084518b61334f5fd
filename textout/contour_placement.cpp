#include "textout/contour_placement.h"

#include "core/contour_record.h"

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

std::optional<std::string> ContourPointRecord(const DataPoint& point,
                                              const LinePlacement& placement, int components,
                                              bool withTime) {
  std::string record;
  if (!AppendContourPointRecord(record, point, placement, components, withTime)) {
    return std::nullopt;
  }
  return record;
}

bool AppendContourPointRecord(std::string& out, const DataPoint& point,
                              const LinePlacement& placement, int components, bool withTime) {
  if (point.flags == point_flag::kComment) return false;
  const float checked =
      components == contour_components::kInphase ? point.inphase : point.conductivity;
  if (checked > kMissingAbove) return false;
  const MapPosition at = ReadingPosition(placement, point.station);
  const ContourReading reading{at.x, at.y, point.conductivity, point.inphase, point.timeOfDay};
  AppendContourDataRecord(out, reading, components, withTime);
  return true;
}

}  // namespace vel
