// The end of editing a line: the spline through the tags, then Replace (the
// edited values and flags written into the line) or Save as (a new line of
// the stretch edited, in the same panel), and for a two-component line the
// offer to edit the new line's inphase too.

#include <algorithm>
#include <string>

#include "core/tones.h"
#include "platform/keyboard.h"
#include "plot/curve_attributes.h"
#include "plot/curve_edit.h"
#include "plot/edit_names.h"
#include "plot/line_window.h"

namespace vel {
namespace {

constexpr int kTextColour = colour::kLightGrey;

// The limit counts the new line too: with 60, SaveAs makes the 60th line after a notice when 59
// exist, and refuses when 60 exist.
int LineLimit(int screenMode) {
  if (screenMode == screen_mode::kCga) return 60;
  if (screenMode == screen_mode::kEga) return 117;
  return 120;
}

void AskOnRow1(Vel72k& program, int col, const std::string& question) {
  program.kit.ClearRow(1, 1);
  PrintInColour(program, 1, col, kTextColour, question);
}

}  // namespace

// False only after Esc. With two tags or fewer there is no question and no spline. An answer
// already held in spline_ is taken without asking, and only an answer given here goes into
// splineAnswer_, from where EditLine can hand it to the inphase pass.
bool CurveEdit::AskSpline(bool& apply) {
  apply = false;
  if (tags_.size() <= 2) return true;
  if (spline_) {
    apply = *spline_;
    return true;
  }
  AskOnRow1(program_, 1, "Apply Qubic Spline? (Y)es or (N)o, <Esc> quit editing (default is N):");
  const char key = program_.kit.ReadAnswerKey();
  if (key == keys::kEsc) return false;
  apply = key == 'Y';
  splineAnswer_ = apply;
  return true;
}

// Changes only the work copy values_; the store gets the result later, through Replace or SaveAs.
void CurveEdit::ApplySpline() {
  AskOnRow1(program_, 1, "");
  PrintInColour(program_, 1, 1, colour::kCyan, "Please wait...");
  const std::optional<TagSpline> spline = TagSpline::Through(tags_);
  if (!spline) return;
  const ProfileLine& line = program_.store.lines[line_];
  for (int i = line.firstPoint; i <= line.lastPoint; ++i) {
    const auto at = static_cast<size_t>(i);
    // Comment points and missing readings keep their values, so the spline does not fill gaps. A
    // station where At gives nothing also stays as it was.
    if (flags_[at] == point_flag::kComment || values_[at] > kMissingAbove) continue;
    if (std::optional<float> v = spline->At(stations_[at])) values_[at] = *v;
  }
}

void CurveEdit::Replace() {
  // The points are read whole, changed in the flags and the one edited component, and written back
  // whole, so the other component and the stations stay as stored.
  const ProfileLine& line = program_.store.lines[line_];
  Result<std::vector<DataPoint>> read = LinePoints(program_.store, line_);
  if (!read.ok() || read->empty()) return;
  std::vector<DataPoint>& points = *read;
  for (size_t i = 0; i < points.size(); ++i) {
    DataPoint& p = points[i];
    // The work arrays are indexed by the store's point number, the points read from 0: with
    // firstPoint 201, points[3] belongs to flags_[204].
    const auto at = static_cast<size_t>(line.firstPoint) + i;
    p.flags = flags_[at];
    if (p.flags == point_flag::kComment) continue;
    (component_ == curve_component::kConductivity ? p.conductivity : p.inphase) = values_[at];
  }
  (void)program_.store.StorePoints(line.firstPoint, points);
}

// False when the line limit refuses the new line (the question comes again).
bool CurveEdit::SaveAs(const std::string& name, float from, float to) {
  ProfileStore& store = program_.store;
  const int limit = LineLimit(program_.settings.display.screenMode);
  // A false return makes Finish ask again, so it is kept for a full store of lines; the other
  // early exits answer true and end the editing without a new line.
  if (store.profileCount >= limit - 1) {
    Sound(program_.platform.speaker, tone::kLineLimit);
    const bool last = store.profileCount == limit - 1;
    AskOnRow1(program_, 3,
              last ? "This will be the last " + std::to_string(limit) +
                         "th curve created, any key to continue..."
                   : "Not possible. " + std::to_string(limit) +
                         " curves already exist, any key to continue...");
    program_.platform.keyboard.read();
    if (!last) return false;
  }
  const ProfileLine& source = store.lines[line_];
  Result<std::vector<DataPoint>> read = LinePoints(store, line_);
  if (!read.ok() || read->empty()) return true;
  const std::vector<DataPoint>& points = *read;
  const int count = static_cast<int>(points.size());
  std::vector<DataPoint> made;
  bool cut = false;
  for (int i = 0; i < count; ++i) {
    DataPoint p = points[static_cast<size_t>(i)];
    // The stretch is tested on the stored station, before the edited one replaces it below. Both
    // ends are included, and from and to may come in either order.
    if (p.station < std::min(from, to) || p.station > std::max(from, to)) continue;
    // pointCount does not move until the points are stored, so those gathered so far are added to
    // it here.
    if (store.pointCount + static_cast<int>(made.size()) >= kMaxPoints) {
      cut = true;
      break;
    }
    const auto at = static_cast<size_t>(source.firstPoint + i);
    p.station = stations_[at];
    p.flags = flags_[at];
    if (p.flags != point_flag::kComment) {
      (component_ == curve_component::kConductivity ? p.conductivity : p.inphase) = values_[at];
    }
    // Times of day are carried over only when gpsData is 1.
    if (store.gpsData != 1) p.timeOfDay = 0;
    made.push_back(p);
  }
  // The points go in first, and the line and the counts follow only if that succeeds. With
  // pointCount 500 and 40 points made, the line gets 501 to 540 and pointCount becomes 540.
  if (made.empty() || !store.StorePoints(store.pointCount + 1, made).ok()) return true;
  const int number = store.profileCount + 1;
  ProfileLine line = source;
  line.lineName = name;
  line.firstPoint = static_cast<int16_t>(store.pointCount + 1);
  line.lastPoint = static_cast<int16_t>(store.pointCount + static_cast<int>(made.size()));
  store.lines[number] = line;
  store.profileCount = static_cast<int16_t>(number);
  store.pointCount = line.lastPoint;
  program_.curves.lineColour[static_cast<size_t>(number)] =
      program_.curves.lineColour[static_cast<size_t>(line_)];
  program_.curves.lineStyle[static_cast<size_t>(number)] =
      program_.curves.lineStyle[static_cast<size_t>(line_)];
  // The panel the edited line started in.
  for (int p = 1; p <= program_.panels.panelTotal; ++p) {
    // Only the first panel showing the edited line takes the new one, with the same entry.
    const int8_t entry = program_.panels.panelLines[p][line_];
    if (entry >= 1) {
      program_.panels.panelLines[p][number] = entry;
      break;
    }
  }
  if (cut) {
    Sound(program_.platform.speaker, tone::kStoreFull);
    AskOnRow1(program_, 1, "Over 32000 data points, line is not complete, any key to proceed...");
    program_.platform.keyboard.read();
  }
  // The number kept is that of the new line, so the second pass edits the copy and leaves the
  // source line's inphase alone.
  if (component_ == curve_component::kConductivity && source.component == 'B') {
    AskOnRow1(program_, 1, "Edit Inphase component ?  (Y)es or (N)o (default is N):");
    if (program_.kit.ReadAnswerKey() == 'Y') inphasePassLine_ = number;
  }
  return true;
}

bool CurveEdit::Finish() {
  CloseBox();
  Sound(program_.platform.speaker, tone::kEditFinish);
  program_.kit.ClearRow(1, 1);
  bool apply = false;
  // A false return from Finish comes only from Esc at the save question, when a spline may already
  // be in the work copies.
  if (!AskSpline(apply)) return true;  // Esc: nothing written
  if (apply) ApplySpline();
  // Without two tags the stretch is the plot's whole length range. Otherwise it runs from the
  // lowest to the highest tagged station, whatever the tags' order: tags at 40, 10 and 25 give 10
  // to 40.
  float from = program_.plot.lengthMin, to = program_.plot.lengthMax;
  if (tags_.size() >= 2) {
    const auto [low, high] = std::minmax_element(
        tags_.begin(), tags_.end(),
        [](const SplineNode& a, const SplineNode& b) { return a.station < b.station; });
    from = low->station, to = high->station;
  }
  WipeEdited();
  DrawEdited(from, to);
  if (secondPass_) {
    // The new line's inphase, written without a question.
    Replace();
    return true;
  }
  // Goes round again only when SaveAs refuses for the line limit.
  for (;;) {
    const std::string fallback =
        NextFreeLetterName(program_.store, program_.store.lines[line_].lineName);
    AskOnRow1(program_, 1,
              std::string(tags_.size() < 2 ? "(R)eplace, (S)ave as " : "(S)ave as ") + fallback +
                  " or (T)ype name, <Esc>quit (default is S):");
    const char key = program_.kit.ReadAnswerKey();
    if (key == keys::kEsc) return false;
    // With two or more tags R is not offered, and like any key other than Esc and T it saves under
    // the fallback name.
    if (key == 'R' && tags_.size() < 2) {
      Replace();
      return true;
    }
    std::string name = fallback;
    if (key == 'T') {
      AskOnRow1(program_, 1, "Enter name for new profile (default is " + fallback + "):");
      int extKey = 0;
      const std::string typed = program_.kit.EditTextLineFg(8, kTextColour, extKey);
      // An empty entry or Esc at the name keeps the fallback name and still saves.
      if (!typed.empty() && typed != keys::kEscText) name = typed;
    }
    if (SaveAs(name, from, to)) return true;
  }
}

}  // namespace vel
