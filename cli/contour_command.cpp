#include "cli/contour_command.h"

#include <charconv>
#include <memory>
#include <sstream>
#include <vector>

#include "cli/export_choice.h"
#include "cli/output_file.h"
#include "core/listing_error_text.h"
#include "textout/contour_create.h"
#include "textout/export_encoders.h"
#include "textout/profile_choice.h"

namespace vel::cli {
namespace {

bool ParseFloat(const std::string& text, float& value) {
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && next == end;
}

std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, ',')) parts.push_back(part);
  if (!text.empty() && text.back() == ',') parts.push_back("");
  return parts;
}

// The export's fields: the chosen components, the time when the store has
// time stamps (as the XYZ record has it).
ExportLayout ContourExportLayout(Vel72k& program, const ContourRequest& request) {
  ExportLayout layout;
  layout.coordinates = CoordinateKind::kSurvey;
  layout.conductivity = request.options.contourComponents != contour_components::kInphase;
  layout.inphase = request.options.contourComponents != contour_components::kConductivity;
  layout.time = program.store.gpsData == 1;
  layout.crs = request.crs;
  return layout;
}

}  // namespace

bool ParseLineAnswer(const std::string& text, int geometry, std::string& name,
                     LineAnswers& answers) {
  const size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0) return false;
  name = text.substr(0, equals);
  const std::vector<std::string> values = SplitCommas(text.substr(equals + 1));
  answers = LineAnswers{};
  if (geometry == 2 || geometry == 4) {
    float coordinate = 0;
    if (values.size() != 1 || !ParseFloat(values[0], coordinate)) return false;
    answers.lineCoordinate = coordinate;
    return true;
  }
  if (geometry != 5 || (values.size() != 4 && values.size() != 5)) return false;
  float* fields[] = {&answers.x0, &answers.y0, &answers.x1, &answers.y1};
  for (size_t i = 0; i < 4; ++i)
    if (!ParseFloat(values[i], *fields[i])) return false;
  if (values.size() == 5) {
    float number = 0;
    if (!ParseFloat(values[4], number)) return false;
    answers.lineNumber = number;
  }
  return true;
}

MaybeFailure RunContour(BatchSession& session, ContourRequest request) {
  ContourFileOptions& options = request.options;
  if (MaybeFailure failure =
          session.LoadSurvey(request.input, options.contourMode, options.contourOrientation))
    return failure;
  for (const auto& [name, answers] : request.lineAnswers)
    if (!AnyLineNamed(session.program().store, name))
      return BadInput(request.input + ": profile line " + name + " is not in the file");
  OutputFile output(request.output, request.force, session.folder());
  if (MaybeFailure failure = output.Prepare()) return failure;
  const ExportLayout layout = ContourExportLayout(session.program(), request);
  CsvSidecars sidecars(request.output, request.force, session.folder());
  if (request.exportFormat == ExportFormat::kCsv) {
    if (MaybeFailure failure = sidecars.Prepare(layout)) return failure;
  }
  std::unique_ptr<ReadingEncoder> encoder;
  if (request.exportFormat != ExportFormat::kNone)
    encoder = MakeExportEncoder(request.exportFormat, layout);
  options.contourFileName = output.writePath();
  options.contourOpenMode = 'O';
  options.confirmAllLines = 'Y';
  // As the menu's spacing question does: the first written line adds one
  // interval back.
  if (options.lineInterval != 0)
    options.lineCoordinate = request.firstLineCoordinate - options.lineInterval;
  GivenLineAnswers given;
  if (options.surveyGeometry == 2 || options.surveyGeometry == 4 || options.surveyGeometry == 5) {
    given = [&request](const std::string& lineName) -> std::optional<LineAnswers> {
      for (const auto& [name, answers] : request.lineAnswers)
        if (LineNameMatches(ProfileLine{.lineName = lineName}, name)) return answers;
      return std::nullopt;
    };
  }
  const ContourFileOutcome outcome =
      WriteContourFile(session.program(), options, given, encoder.get());
  if (!outcome.status.ok())
    return BadInput(output.name() + ": " +
                    ListingErrorText(outcome.status.code, ListingTarget::kFile));
  if (outcome.records == 0)
    return BadInput(request.input +
                    ": no data written (check the components, mode and orientation)");
  if (MaybeFailure failure = output.Commit()) return failure;
  return sidecars.Commit();
}

}  // namespace vel::cli
