#include "textout/contour_create.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/number_text.h"
#include "core/point_chunks.h"
#include "textout/contour_answers.h"
#include "textout/contour_placement.h"
#include "textout/contour_xyz_encoder.h"

namespace vel {
namespace {

class ContourFileCreation {
 public:
  ContourFileCreation(Vel72k& program, ContourFileOptions& options, const GivenLineAnswers& given,
                      ReadingEncoder& encoder)
      : program_(program), kit_(program.kit), options_(options), given_(given), encoder_(encoder) {
    // Room for a record of every point at once, so the text is not copied
    // as it grows.
    text_.reserve(static_cast<size_t>(std::max<int>(program.store.pointCount, 0)) *
                  std::max(kRecordBytes, encoder.ReadingBytes()));
  }

  Status WriteAllLines() {
    for (int index = 1; index <= program_.store.profileCount; ++index) {
      if (Status written = WriteLine(program_.store.lines[static_cast<size_t>(index)]);
          !written.ok()) {
        return written;
      }
    }
    if (begun_) text_ += encoder_.End();
    return Status::Ok();
  }

  int records() const { return records_; }
  const std::string& text() const { return text_; }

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
    std::optional<PlacedLine> placed = AskAndPlaceLine(line.lineName, initialStation);
    if (!placed) return Status::Ok();
    text_ += encoder_.Line(line.lineName, placed->lineNumber);
    return WriteReadings(line, placed->placement);
  }

  bool ConfirmLine() {
    kit_.ShowCentred("Write this line onto file  (Y)es or (N)ot (default is Y) :", 21);
    const char answer = ReadContourAnswerKey(kit_);
    kit_.ClearRows(21, 21);
    return answer != 'N';
  }

  // The answers the line's geometry asks for, then its placement; none when
  // the line is skipped.
  std::optional<PlacedLine> AskAndPlaceLine(const std::string& lineName, float initialStation) {
    LineAnswers answers;
    if (given_) {
      std::optional<LineAnswers> typed = given_(lineName);
      if (!typed) return std::nullopt;
      answers = *typed;
    } else {
      AskLine(answers);
    }
    return PlaceLine(options_, lineName, initialStation, answers);
  }

  void AskLine(LineAnswers& answers) {
    switch (QuestionsFor(options_.surveyGeometry)) {
      case LineQuestions::kNone:
        break;
      case LineQuestions::kLineCoordinate:
        answers.lineCoordinate = AskLineCoordinate(options_.surveyGeometry == 2 ? "Y" : "X");
        break;
      case LineQuestions::kStraightLine:
        AskStraightLine(answers);
        break;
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

  void AskStraightLine(LineAnswers& answers) {
    AskPoint(20, "Initial point (X0,Y0) of line                :", answers.x0, answers.y0);
    AskPoint(21, "Final or any further point (X,Y) of the line :", answers.x1, answers.y1);
    if (options_.contourFormat == 'G') {
      kit_.PrintAt(22, 5, "Enter line number (default is" + NumberText(answers.x0) + ") :");
      const std::string answer = ReadContourTypedLine(kit_);
      if (!answer.empty()) answers.lineNumber = static_cast<float>(LeadingNumber(answer));
    }
  }

  Status WriteReadings(const ProfileLine& line, const LinePlacement& placement) {
    const ProfileStore& store = program_.store;
    const int components = options_.contourComponents;
    const bool withTime = store.gpsData == 1;
    PointChunks chunks(store, line);
    for (int index = line.firstPoint; index <= line.lastPoint; ++index) {
      Status fetched;
      const DataPoint* point = chunks.At(index, fetched);
      if (!point) return fetched;
      std::optional<MapReading> reading =
          ContourPointReading(*point, placement, components, withTime);
      if (!reading) continue;
      reading->line = line.lineName;
      if (!begun_) {
        begun_ = true;
        text_ += encoder_.Begin();
      }
      encoder_.AppendReading(text_, *reading);
      ++records_;
    }
    return Status::Ok();
  }

  Vel72k& program_;
  ConsoleKit& kit_;
  ContourFileOptions& options_;
  // The longest data record, both values and a time stamp with its line end.
  static constexpr size_t kRecordBytes = 66;
  const GivenLineAnswers& given_;
  ReadingEncoder& encoder_;
  bool begun_ = false;  // the encoder's Begin is written
  std::string text_;
  int records_ = 0;
};

}  // namespace

ContourFileOutcome WriteContourFile(Vel72k& program, ContourFileOptions& options,
                                    const GivenLineAnswers& given, ReadingEncoder* encoder) {
  Files& files = program.platform.files;
  const bool append = options.contourOpenMode == 'A';
  // Opened first, so a name that cannot be written is refused before the
  // questions of every line.
  auto opened = files.open(options.contourFileName, append ? OpenMode::kAppend : OpenMode::kOutput);
  if (!opened.ok()) return {opened.status(), 0};
  File& out = **opened;
  ContourXyzEncoder xyz(options.contourFormat, options.contourComponents);
  ContourFileCreation creation(program, options, given, encoder ? *encoder : xyz);
  // A point that cannot be read (a scratch file cut short) stops the file
  // before it, with the points read so far.
  const Status fetched = creation.WriteAllLines();
  // Gathered and written in one go. A file cut short by a failure to write
  // would pass for a whole one: an appended run goes in whole or not at
  // all, a new file is removed.
  Status written = append ? out.appendWhole(creation.text()) : out.write(creation.text());
  // Closed in any case; a full disk may only show when the last bytes go out.
  const Status closed = out.close();
  if (written.ok()) written = closed;
  if (!written.ok()) {
    if (!append) files.remove(options.contourFileName);
    return {written, creation.records()};
  }
  return {fetched, creation.records()};
}

}  // namespace vel
