// The station edit's dialogue: the way of correcting (start, final,
// increment, reverse, or a shift of all lines), the entire line or its
// segments, and the new value for each. Every correction is computed by the
// pure functions of station_geometry.h on a copy of the line's points and
// written back at once, the curves wiped before and drawn again after it.

#include "plot/station_edit.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/file_error_text.h"
#include "core/number_text.h"
#include "core/tones.h"
#include "platform/keyboard.h"
#include "plot/line_shade.h"
#include "plot/line_window.h"
#include "plot/station_geometry.h"

namespace vel {
namespace {

constexpr int kTextColour = colour::kLightGrey;
constexpr int kRefusalColour = colour::kLightRed;
constexpr int kFieldLength = 12;
constexpr const char* kEnterNew = "  Enter new (<CR> to omit):";

// kShiftAll is reached only when all lines are treated; AskWay refuses its key otherwise.
enum class Way { kStart, kFinal, kIncrement, kReverse, kShiftAll };

// A typed answer: Esc, or the value to take (nothing: keep the old one).
struct Answer {
  bool escaped = false;
  std::optional<float> value;
};

// The points of one line as the store holds them, with their stations and
// flags apart for the corrections.
struct LinePoints {
  // `line` counts from 1. Element k of the three vectors belongs to store point first + k, so all
  // three keep the same length and order. A changed station has to go into both `stations` and
  // `points`: the first feeds the next question, the second is what the store receives.
  int line = 0;
  int first = 0;
  std::vector<DataPoint> points;
  std::vector<float> stations;
  std::vector<int16_t> flags;
};

// Holds one dialogue from its first question to Esc. The bool methods share one meaning: true lets
// the round go on to the next segment or line, even if nothing was changed, and false ends the
// round. Points are fetched afresh for each line in each round, so a second correction builds on
// what the first one stored.
class StationEditor {
 public:
  StationEditor(Vel72k& program, int line, bool allLines, const PlotGeometry& geometry)
      : program_(program), geometry_(geometry), allLines_(allLines), treated_(TreatedLines(line)) {}

  void Run();

 private:
  std::vector<int> TreatedLines(int chosen) const;
  void ShadeTreated(CurveShade shade);
  std::optional<Way> AskWay();
  void Prompt(int col, const std::string& text);
  std::string ReadField();
  Answer AskValue(int col, const std::string& question);
  std::optional<bool> AskSegments();
  bool TreatLine(int line, Way way, float shift);
  bool TreatWhole(LinePoints& line, Way way);
  bool TreatSegments(LinePoints& line, Way way);
  bool Respace(LinePoints& line, StationSegment segment, int number);
  template <class Correction>
  bool Change(LinePoints& line, StationSegment segment, Correction correct);
  bool HasPoints(int line) const;
  std::optional<LinePoints> Fetch(int line);
  void ReportFailure(Status status);
  std::string LineLabel(const LinePoints& line) const;

  Vel72k& program_;
  const PlotGeometry& geometry_;
  bool allLines_;
  // Has to stay declared after program_ and allLines_: members are initialised in the order of
  // declaration, and TreatedLines reads both of them while filling this list.
  std::vector<int> treated_;
};

// Collects the line numbers in ascending order, once, when the editor is built. `chosen` is used
// as an index without a check here; StationEdit tests its range beforehand.
std::vector<int> StationEditor::TreatedLines(int chosen) const {
  const ProfileStore& store = program_.store;
  const int lines = std::min<int>(store.profileCount, kMaxLines);
  const int panels = std::clamp<int>(program_.panels.panelTotal, 0, kMaxLines);
  const std::string& name = store.lines[static_cast<size_t>(chosen)].lineName;
  std::vector<int> treated;
  for (int line = 1; line <= lines; ++line) {
    bool member = false;
    // The search stops at the first panel that shows the line; in how many panels it appears makes
    // no difference.
    for (int panel = 1; panel <= panels && !member; ++panel) {
      member =
          program_.panels.panelLines[static_cast<size_t>(panel)][static_cast<size_t>(line)] >= 1;
    }
    // The chosen line itself is treated even if no panel shows it.
    const bool sameName = store.lines[static_cast<size_t>(line)].lineName == name;
    if (allLines_ || line == chosen || (member && sameName)) {
      treated.push_back(line);
    }
  }
  return treated;
}

void StationEditor::ShadeTreated(CurveShade shade) {
  for (int line : treated_) DrawLineShaded(program_, geometry_, line, shade);
}

void StationEditor::Prompt(int col, const std::string& text) {
  // The whole row goes first, so that a short question leaves no tail of a longer one behind it.
  program_.kit.ClearRow(1, 1);
  PrintInColour(program_, 1, col, kTextColour, text);
}

std::optional<Way> StationEditor::AskWay() {
  for (;;) {
    Prompt(3, "(S)tart, (F)inal, (I)ncrement, (R)everse, <Esc>exit (default is S):");
    const char key = program_.kit.ReadAnswerKey();
    if (key == keys::kEsc) return std::nullopt;
    if (key == 'S' || key == keys::kEnter) return Way::kStart;
    if (key == 'F') return Way::kFinal;
    if (key == 'I') return Way::kIncrement;
    if (key == 'R') return Way::kReverse;
    // Without all lines this key falls through to the refusal sound like any unknown key, and the
    // question is asked again.
    if (key == 'H' && allLines_) return Way::kShiftAll;
    Sound(program_.platform.speaker, tone::kStationWayRefusal);
  }
}

std::string StationEditor::ReadField() {
  int extKey = 0;
  // The call wants a place for the extended key, but nothing here reads it: Esc is recognised from
  // the returned text.
  return program_.kit.EditTextLineFg(kFieldLength, kTextColour, extKey);
}

Answer StationEditor::AskValue(int col, const std::string& question) {
  Prompt(col, question);
  const std::string typed = ReadField();
  // Esc is told apart before the text is read as a number, because it ends the round, whereas an
  // answer without a value merely keeps the old station.
  if (typed == keys::kEscText) return {.escaped = true, .value = std::nullopt};
  return {.value = TypedStation(typed)};
}

// True for segments, false for the entire line; nothing after Esc.
std::optional<bool> StationEditor::AskSegments() {
  Prompt(3, "Modify (S)egments or (E)ntire profile (default is E) :");
  const char key = program_.kit.ReadAnswerKey();
  if (key == keys::kEsc) return std::nullopt;
  // Any key but S and Esc, Enter included, means the entire line.
  return key == 'S';
}

// Guards Fetch and everything after it: a line that passes has at least one point, so the later
// `size() - 1` cannot wrap round, and its point numbers lie within 1..kMaxPoints.
bool StationEditor::HasPoints(int line) const {
  const ProfileLine& profile = program_.store.lines[static_cast<size_t>(line)];
  return profile.firstPoint >= 1 && profile.lastPoint >= profile.firstPoint &&
         profile.lastPoint <= kMaxPoints;
}

// The line's points; nothing, after the failure is shown, when the store
// cannot read them.
std::optional<LinePoints> StationEditor::Fetch(int line) {
  const ProfileLine& profile = program_.store.lines[static_cast<size_t>(line)];
  const int first = profile.firstPoint;
  const int last = profile.lastPoint;
  LinePoints fetched;
  fetched.line = line;
  fetched.first = first;
  // Both ends are included: points 11 to 15 make 5.
  fetched.points.resize(static_cast<size_t>(last - first + 1));
  if (Status status = program_.store.FetchPoints(first, fetched.points); !status.ok()) {
    ReportFailure(status);
    return std::nullopt;
  }
  for (const DataPoint& point : fetched.points) {
    fetched.stations.push_back(point.station);
    fetched.flags.push_back(point.flags);
  }
  return fetched;
}

void StationEditor::ReportFailure(Status status) {
  Sound(program_.platform.speaker, tone::kPlotRefusal);
  program_.kit.ClearRow(1, 1);
  PrintInColour(program_, 1, 1, kRefusalColour,
                FileErrorText(status.code, FileErrorUse::kLineSave) + ", press any key");
  // Without this wait the next question would clear row 1 and the message with it.
  program_.kit.WaitForKey();
}

// Applies `correct` to the stations of `segment`; a refused correction
// changes nothing. The curves are wiped before the store changes and drawn
// again from it. False when the store could not be written.
template <class Correction>
bool StationEditor::Change(LinePoints& line, StationSegment segment, Correction correct) {
  // The correction works on a copy of the segment's stations, so `line` is untouched until it has
  // succeeded. `last` is inclusive, hence the + 1: a segment 3..5 copies three stations.
  std::vector<float> stations(line.stations.begin() + static_cast<long>(segment.first),
                              line.stations.begin() + static_cast<long>(segment.last) + 1);
  const std::span<const int16_t> flags(line.flags.data() + segment.first, segment.size());
  // A refusal still returns true: nothing was drawn or stored, and the round may go on.
  if (!correct(std::span<float>(stations), flags)) return true;
  DrawLineShaded(program_, geometry_, line.line, CurveShade::kWiped);
  for (size_t k = 0; k < stations.size(); ++k) {
    line.stations[segment.first + k] = stations[k];
    line.points[segment.first + k].station = stations[k];
  }
  const std::span<const DataPoint> points(line.points.data() + segment.first, segment.size());
  // Only the segment's points are written. With line.first 11 and segment.first 4 the write begins
  // at store point 15.
  const Status status =
      program_.store.StorePoints(line.first + static_cast<int>(segment.first), points);
  // Drawn before the status is looked at, so the curves come back on the plot after a failed write
  // too.
  DrawLineShaded(program_, geometry_, line.line, CurveShade::kBright);
  if (status.ok()) return true;
  ReportFailure(status);
  return false;
}

std::string StationEditor::LineLabel(const LinePoints& line) const {
  return "Line " + program_.store.lines[static_cast<size_t>(line.line)].lineName;
}

// Asks for one station and moves the entire line by it. With stations 10, 20, 30, a new start of
// 25 shifts all by 15 to 25, 35, 45; a new final of 50 keeps the 10 and stretches the rest to 30
// and 50.
bool StationEditor::TreatWhole(LinePoints& line, Way way) {
  const StationSegment whole{0, line.stations.size() - 1};
  const bool start = way == Way::kStart;
  const float old = start ? line.stations.front() : line.stations.back();
  const Answer answer = AskValue(2, LineLabel(line) + (start ? " Start" : " Final") +
                                        " station is" + NumberOutput(old) + kEnterNew);
  if (answer.escaped) return false;
  // No value keeps this line as it is, and the round passes on to the next one.
  if (!answer.value) return true;
  const float typed = *answer.value;
  return Change(line, whole, [&](std::span<float> s, std::span<const int16_t>) {
    return start ? ShiftStations(s, typed - old) : StretchStations(s, typed);
  });
}

bool StationEditor::Respace(LinePoints& line, StationSegment segment, int number) {
  const std::span<const float> stations(line.stations.data() + segment.first, segment.size());
  const std::span<const int16_t> flags(line.flags.data() + segment.first, segment.size());
  const float current = CurrentIncrement(stations, flags);
  const Answer answer = AskValue(2, LineLabel(line) + " Sgmt" + NumberOutput(number) +
                                        "Increment :" + NumberOutput(current) + kEnterNew);
  if (answer.escaped) return false;
  // An increment of 0 counts as not given, since it would put every station of the segment on the
  // first one.
  const bool given = answer.value && *answer.value != 0;
  if (!given) Sound(program_.platform.speaker, tone::kNoIncrement);
  // Without a typed increment the segment is still respaced, with its present mean spacing:
  // stations 0, 4, 10 have a mean of 5 and become 0, 5, 10.
  const float typed = given ? *answer.value : current;
  return Change(line, segment, [&](std::span<float> s, std::span<const int16_t> f) {
    // If the typed increment takes a station out of range, the present spacing is tried instead.
    // That second try starts from the same stations, because a refused RespaceStations changes
    // nothing.
    if (RespaceStations(s, f, typed)) return true;
    Sound(program_.platform.speaker, tone::kNoIncrement);
    return RespaceStations(s, f, current);
  });
}

bool StationEditor::TreatSegments(LinePoints& line, Way way) {
  // One list serves the whole loop: corrections change stations but not flags, so the positions
  // stay valid from segment to segment.
  const std::vector<StationSegment> segments = SegmentsOf(line.flags);
  for (size_t k = 0; k < segments.size(); ++k) {
    const StationSegment segment = segments[k];
    const int number = static_cast<int>(k) + 1;
    if (way == Way::kIncrement) {
      if (!Respace(line, segment, number)) return false;
      continue;
    }
    const bool start = way == Way::kStart;
    const float old = line.stations[start ? segment.first : segment.last];
    const Answer answer =
        AskValue(2, LineLabel(line) + " Sgmt" + NumberOutput(number) +
                        (start ? " Start st.:" : " Final st.:") + NumberOutput(old) + kEnterNew);
    // Segments answered before the Esc are already in the store and stay corrected.
    if (answer.escaped) return false;
    if (!answer.value) continue;
    const float typed = *answer.value;
    const bool stored = Change(line, segment, [&](std::span<float> s, std::span<const int16_t>) {
      return start ? ShiftStations(s, typed - old) : StretchStations(s, typed);
    });
    if (!stored) return false;
  }
  return true;
}

// One line of the round; false when the round stops (Esc, a store failure).
bool StationEditor::TreatLine(int line, Way way, float shift) {
  if (!HasPoints(line)) return true;  // a line without points has no stations
  std::optional<LinePoints> points = Fetch(line);
  if (!points) return false;
  // Cannot wrap below zero, since HasPoints let through only lines with at least one point.
  const StationSegment whole{0, points->stations.size() - 1};
  switch (way) {
    case Way::kReverse:
      return Change(*points, whole, [](std::span<float> s, std::span<const int16_t>) {
        ReverseStations(s);
        return true;
      });
    case Way::kShiftAll:
      return Change(*points, whole, [&](std::span<float> s, std::span<const int16_t>) {
        return ShiftStations(s, shift);
      });
    case Way::kIncrement:
      // An increment is always set segment by segment, each from its own first station, so the
      // jump between two segments is not levelled out.
      return TreatSegments(*points, way);
    case Way::kStart:
    case Way::kFinal:
      break;
  }
  bool bySegments = false;
  // The question comes only where there is a choice. When all lines are treated, each is taken
  // entire for a new start or final station.
  if (SegmentsOf(points->flags).size() > 1 && !allLines_) {
    const std::optional<bool> segments = AskSegments();
    if (!segments) return false;
    bySegments = *segments;
  }
  return bySegments ? TreatSegments(*points, way) : TreatWhole(*points, way);
}

void StationEditor::Run() {
  ShadeTreated(CurveShade::kBright);
  for (;;) {
    const std::optional<Way> way = AskWay();
    if (!way) break;
    // The shift is asked once, before the lines are gone through, so all of them move by the same
    // amount.
    float shift = 0;
    if (*way == Way::kShiftAll) {
      Prompt(3, "Enter shift for all profiles (<Esc> exit):");
      const std::string typed = ReadField();
      const std::optional<float> value =
          typed == keys::kEscText ? std::nullopt : TypedStation(typed);
      // Esc, no value and 0 all lead back to the first question; they do not close the dialogue.
      if (!value || *value == 0) continue;
      shift = *value;
    }
    for (int line : treated_) {
      // Leaves only the round over the lines; the outer loop then asks for the way again.
      if (!TreatLine(line, *way, shift)) break;
    }
  }
  // Two full passes: every treated line is wiped before the first is drawn again, so wiping one
  // cannot cut into another already redrawn.
  ShadeTreated(CurveShade::kWiped);
  ShadeTreated(CurveShade::kNormal);
  program_.kit.ClearRow(1, 1);
}

}  // namespace

void StationEdit(Vel72k& program, int line, bool allLines, const PlotGeometry& geometry) {
  // Has to come before the editor is built, because its constructor already reads the name of the
  // chosen line.
  if (line < 1 || line > std::min<int>(program.store.profileCount, kMaxLines)) return;
  StationEditor editor(program, line, allLines, geometry);
  editor.Run();
}

}  // namespace vel
