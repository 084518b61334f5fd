#include "textout/contour_create.h"

#include <optional>
#include <string>

#include "core/contour_record.h"
#include "core/number_text.h"
#include "textout/contour_answers.h"
#include "textout/contour_geometry.h"

namespace vel {
namespace {

// Where the readings of a line go, and the number of its line record.
struct PlacedLine {
  LinePlacement placement;
  float lineNumber = 0;
};

class ContourFileCreation {
 public:
  ContourFileCreation(Vel72k& program, ContourFileOptions& options, File& out)
      : program_(program), kit_(program.kit), options_(options), out_(out) {}

  Status WriteAllLines() {
    for (int index = 1; index <= program_.store.profileCount; ++index) {
      if (Status written = WriteLine(program_.store.lines[static_cast<size_t>(index)]);
          !written.ok()) {
        return written;
      }
    }
    return Status::Ok();
  }

  int records() const { return records_; }

 private:
  Status WriteLine(const ProfileLine& line) {
    if (line.mode != options_.contourMode || line.orientation != options_.contourOrientation) {
      return Status::Ok();
    }
    const ProfileStore& store = program_.store;
    float initialStation = 0, finalStation = 0;
    store.FetchPointField(line.firstPoint, 1, initialStation);
    store.FetchPointField(line.lastPoint, 1, finalStation);
    kit_.SetTextColour(15, 0);
    kit_.ClearRows(19, 22);
    kit_.ShowCentred("Line " + line.lineName + "   Init. station = " + NumberText(initialStation) +
                         "  Final station =" + NumberText(finalStation),
                     19);
    if (options_.confirmAllLines == 'N' && !ConfirmLine()) return Status::Ok();
    std::optional<PlacedLine> placed = PlaceLine(line.lineName, initialStation);
    if (!placed) return Status::Ok();
    if (options_.contourFormat == 'G') {
      if (Status st = out_.write(ContourLineRecord(placed->lineNumber)); !st.ok()) return st;
    }
    return WriteReadings(line, placed->placement);
  }

  bool ConfirmLine() {
    kit_.ShowCentred("Write this line onto file  (Y)es or (N)ot (default is Y) :", 21);
    const char answer = ReadContourAnswerKey(kit_);
    kit_.ClearRows(21, 21);
    return answer != 'N';
  }

  // The line's coordinates by the geometry; none when the line is skipped.
  std::optional<PlacedLine> PlaceLine(const std::string& lineName, float initialStation) {
    PlacedLine placed;
    placed.placement.geometry = options_.surveyGeometry;
    placed.placement.initialStation = initialStation;
    switch (options_.surveyGeometry) {
      case 1:
      case 3:
        placed.placement.lineCoordinate = NextLineCoordinate(options_, lineName);
        placed.lineNumber = placed.placement.lineCoordinate;
        return placed;
      case 2:
      case 4: {
        std::optional<float> coordinate =
            AskLineCoordinate(options_.surveyGeometry == 2 ? "Y" : "X");
        if (!coordinate) return std::nullopt;
        placed.placement.lineCoordinate = *coordinate;
        placed.lineNumber = *coordinate;
        return placed;
      }
      default:
        return AskStraightLine(placed);
    }
  }

  std::optional<float> AskLineCoordinate(const std::string& across) {
    kit_.PrintAt(21, 10, "Enter " + across + " coordinate  (<ENTER> to omit this line) :");
    const std::string answer = ReadContourTypedLine(kit_);
    if (answer.empty()) return std::nullopt;
    return static_cast<float>(LeadingNumber(answer));
  }

  void AskPoint(int row, const char* prompt, float& x, float& y) {
    for (;;) {
      kit_.ClearRows(row, row);
      kit_.PrintAt(row, 5, prompt);
      if (ParseContourNumberPair(ReadContourTypedLine(kit_), x, y)) return;
    }
  }

  std::optional<PlacedLine> AskStraightLine(PlacedLine placed) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    AskPoint(20, "Initial point (X0,Y0) of line                :", x0, y0);
    AskPoint(21, "Final or any further point (X,Y) of the line :", x1, y1);
    placed.lineNumber = x0;
    if (options_.contourFormat == 'G') {
      kit_.PrintAt(22, 5, "Enter line number (default is" + NumberText(x0) + ") :");
      const std::string answer = ReadContourTypedLine(kit_);
      if (!answer.empty()) placed.lineNumber = static_cast<float>(LeadingNumber(answer));
    }
    std::optional<StraightLine> straight = MakeStraightLine(x0, y0, x1, y1);
    if (!straight) return std::nullopt;
    placed.placement.straight = *straight;
    return placed;
  }

  Status WriteReadings(const ProfileLine& line, const LinePlacement& placement) {
    const ProfileStore& store = program_.store;
    const int components = options_.contourComponents;
    const bool withTime = store.gpsData == 1;
    for (int index = line.firstPoint; index <= line.lastPoint; ++index) {
      DataPoint point;
      if (Status st = store.FetchPoint(index, point); !st.ok()) return st;
      if (point.flags == point_flag::kComment) continue;
      const float checked =
          components == contour_components::kInphase ? point.inphase : point.conductivity;
      if (checked > kMissingAbove) continue;
      const MapPosition at = ReadingPosition(placement, point.station);
      const ContourReading reading{at.x, at.y, point.conductivity, point.inphase, point.timeOfDay};
      if (Status st = out_.write(ContourDataRecord(reading, components, withTime)); !st.ok()) {
        return st;
      }
      ++records_;
    }
    return Status::Ok();
  }

  Vel72k& program_;
  ConsoleKit& kit_;
  ContourFileOptions& options_;
  File& out_;
  int records_ = 0;
};

}  // namespace

ContourFileOutcome WriteContourFile(Vel72k& program, ContourFileOptions& options) {
  const OpenMode mode = options.contourOpenMode == 'A' ? OpenMode::kAppend : OpenMode::kOutput;
  auto opened = program.platform.files.open(options.contourFileName, mode);
  if (!opened.ok()) return {opened.status(), 0};
  File& out = **opened;
  ContourFileCreation creation(program, options, out);
  const Status written = creation.WriteAllLines();
  // Closed in any case; a full disk may only show when the last bytes go out.
  const Status closed = out.close();
  return {written.ok() ? closed : written, creation.records()};
}

}  // namespace vel
