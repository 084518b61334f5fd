#include "plot/curve_edit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "core/number_text.h"
#include "core/saved_screen_area.h"
#include "core/tones.h"
#include "platform/keyboard.h"
#include "plot/curve_attributes.h"
#include "plot/draw_curve.h"
#include "plot/function_key_line.h"
#include "plot/line_split.h"
#include "plot/line_window.h"
#include "plot/plot_screen.h"

namespace vel {
namespace {

constexpr char kCtrlEnter = '\n';
constexpr float kSteps[] = {0.001f, 0.01f, 0.1f, 1, 10, 100, 1000};
constexpr int kTextColour = colour::kLightGrey;
constexpr int kHintColour = colour::kCyan;
constexpr int kNameColour = colour::kYellow;

// The other brightness of a colour, as the editor shows what it works on.
int Brighter(int c) {
  return c ^ 8;
}

}  // namespace

CurveEdit::CurveEdit(Vel72k& program, const PlotGeometry& geometry, int line, int component,
                     int slot, bool secondPass, std::optional<bool> spline)
    : program_(program),
      geometry_(geometry),
      line_(line),
      component_(component),
      slot_(slot),
      startSlot_(slot),
      secondPass_(secondPass),
      spline_(spline),
      values_(kMaxPoints + 2, kSkippedValue),
      stations_(kMaxPoints + 2, 0),
      flags_(kMaxPoints + 2, 0),
      cursorCross_(program.platform.screen) {
  LoadWorkCopies();
}

CurveEdit::~CurveEdit() {
  // A failure unwinding the program leaves the screen of that moment.
  if (std::uncaught_exceptions() > 0) return;
  CloseBox();
  WipeMarks();
  HideCursor();
}

std::vector<int> CurveEdit::TaggedIndices() const {
  std::vector<int> indices;
  const ProfileLine& line = program_.store.lines[line_];
  for (const SplineNode& tag : tags_) {
    for (int i = line.firstPoint; i <= line.lastPoint; ++i) {
      if (stations_[static_cast<size_t>(i)] == tag.station && IsReading(i)) {
        indices.push_back(i);
        break;
      }
    }
  }
  return indices;
}

void CurveEdit::LoadWorkCopies() {
  const ProfileLine& line = program_.store.lines[line_];
  Result<std::vector<DataPoint>> read = LinePoints(program_.store, line_);
  if (!read.ok()) return;
  const std::vector<DataPoint>& points = *read;
  for (int i = 0; i < static_cast<int>(points.size()); ++i) {
    const DataPoint& p = points[static_cast<size_t>(i)];
    const int index = line.firstPoint + i;
    stations_[static_cast<size_t>(index)] = p.station;
    flags_[static_cast<size_t>(index)] = p.flags;
    values_[static_cast<size_t>(index)] =
        component_ == curve_component::kConductivity ? p.conductivity : p.inphase;
  }
}

bool CurveEdit::IsReading(int index) const {
  const ProfileLine& line = program_.store.lines[line_];
  if (index < line.firstPoint || index > line.lastPoint) return false;
  const auto i = static_cast<size_t>(index);
  return flags_[i] != point_flag::kComment && values_[i] <= kMissingAbove;
}

float CurveEdit::StoredValue(int index) const {
  float value = 0;
  program_.store.FetchPointField(index, component_ == curve_component::kConductivity ? 2 : 3,
                                 value);
  return value;
}

// ---- drawing ----

int CurveEdit::Bottom() const {
  return slot_ * geometry_.panelPitch + kPanelsTop + geometry_.panelPitch - 2;
}

CurveRequest CurveEdit::Request(int colour, float from, float to) const {
  const bool cond = component_ == curve_component::kConductivity;
  CurveRequest r;
  r.line = line_;
  r.component = curve_values::kArray;
  r.values = values_;
  r.xScale = geometry_.xScale;
  r.yScale = cond ? geometry_.condScale : geometry_.inphaseScale;
  r.baseValue = cond ? program_.plot.condMin : program_.plot.inphaseMin;
  r.baseRow = Bottom();
  r.pattern = -1;
  r.colour = colour;
  r.markers = geometry_.markers;
  r.gapMode = program_.settings.gapMode;
  r.stationFrom = from;
  r.stationTo = to;
  return r;
}

int CurveEdit::EditColour() const {
  return Brighter(
      program_.curves.lineColour[static_cast<size_t>(line_)][static_cast<size_t>(component_)]);
}

int CurveEdit::CursorColour() const {
  const int curve =
      program_.curves.lineColour[static_cast<size_t>(line_)][static_cast<size_t>(component_)];
  return curve == colour::kGreen ? colour::kCyan : colour::kGreen;
}

void CurveEdit::DrawEdited(float from, float to) {
  HideCursor();
  DrawCurve(program_, Request(EditColour(), from, to));
  ShowCursor();
}

void CurveEdit::WipeEdited(float from, float to) {
  HideCursor();
  DrawCurve(program_, Request(colour::kBlack, from, to));
  ShowCursor();
}

long long CurveEdit::XOf(int index) const {
  const double x = std::nearbyint((static_cast<double>(stations_[static_cast<size_t>(index)]) -
                                   program_.plot.lengthMin) *
                                  geometry_.xScale) +
                   kPlotLeft;
  return std::clamp<long long>(static_cast<long long>(std::clamp(x, -1e9, 1e9)), 3, 636);
}

long long CurveEdit::YOf(float value) const {
  const CurveRequest r = Request(0);
  const double y =
      r.baseRow - std::nearbyint((static_cast<double>(value) - r.baseValue) * r.yScale);
  const int height = program_.platform.screen.pixelHeight();
  return std::clamp<long long>(static_cast<long long>(std::clamp(y, -1e9, 1e9)), 3, height - 4);
}

void CurveEdit::ShowCursor() {
  if (!cursorCross_.shown())
    cursorCross_.ShowAt(XOf(cursor_), YOf(values_[static_cast<size_t>(cursor_)]), CursorColour());
}

void CurveEdit::HideCursor() {
  cursorCross_.Hide();
}

void CurveEdit::DrawTagMark(int index, int colour) {
  const long long x = XOf(index), y = YOf(values_[static_cast<size_t>(index)]);
  DrawMarkAt(x, y, colour);
  if (colour != colour::kBlack) marks_.push_back({x, y});
}

void CurveEdit::DrawMarkAt(long long x, long long y, int colour) {
  HideCursor();
  Screen& screen = program_.platform.screen;
  screen.line(x - 2, y, x + 2, y, colour);
  screen.line(x, y - 2, x, y + 2, colour);
  ShowCursor();
}

// The marks where they were drawn: a reading may have moved since.
void CurveEdit::WipeMarks() {
  for (const auto& [x, y] : marks_) DrawMarkAt(x, y, colour::kBlack);
  marks_.clear();
}

void CurveEdit::DrawMarks() {
  for (const int index : TaggedIndices()) DrawTagMark(index, Brighter(CursorColour()));
}

void CurveEdit::RepaintFrameSides() {
  Screen& screen = program_.platform.screen;
  const int bottom = Bottom(), top = bottom - geometry_.panelPitch + 2;
  screen.line(kPlotLeft, top, kPlotLeft, bottom, colour::kLightGrey);
  screen.line(kPlotRight, top, kPlotRight, bottom, colour::kLightGrey);
}

void CurveEdit::ShowStatusRow() {
  program_.kit.ClearRow(1, 1);
  PrintInColour(program_, 1, 63, kHintColour, "(H)elp <Esc>quit");
  PrintInColour(program_, 1, 1, kNameColour,
                "L:" + program_.store.lines[line_].lineName +
                    " St:" + NumberText(stations_[static_cast<size_t>(cursor_)]));
}

// ---- the loop ----

bool CurveEdit::Begin() {
  const ProfileLine& line = program_.store.lines[line_];
  const ScreenPlotSettings& plot = program_.plot;
  // The sign of the stations' run along the line, from its first two
  // readings at different stations.
  for (int i = line.firstPoint + 1; i <= line.lastPoint; ++i) {
    const float d =
        stations_[static_cast<size_t>(i)] - stations_[static_cast<size_t>(line.firstPoint)];
    if (d != 0) {
      direction_ = d > 0 ? 1 : -1;
      break;
    }
  }
  cursor_ = 0;
  for (int i = line.firstPoint; i <= line.lastPoint && cursor_ == 0; ++i) {
    const float s = stations_[static_cast<size_t>(i)];
    if (flags_[static_cast<size_t>(i)] != point_flag::kComment && s >= plot.lengthMin &&
        s <= plot.lengthMax) {
      cursor_ = i;
    }
  }
  if (cursor_ == 0) {
    Sound(program_.platform.speaker, tone::kRangeMismatch);
    ShowOnTopRow(program_, "Range of display does not match range of line, any key to continue");
    program_.platform.keyboard.read();
    return false;
  }
  DrawCurve(program_, Request(EditColour()));
  ShowStatusRow();
  ShowCursor();
  return true;
}

EditEnd CurveEdit::Run() {
  if (!Begin()) return EditEnd::kNotShown;
  for (;;) {
    const std::string key = program_.platform.keyboard.read();
    if (Key(key)) continue;
    if (Finish()) return EditEnd::kDone;
    ShowStatusRow();
  }
}

bool CurveEdit::Key(const std::string& key) {
  const bool extended = IsExtended(key);
  const int code = extended ? ScanCode(key) : 0;
  const bool valueKey = code == scan::kUp || code == scan::kDown;
  const bool shiftKey = code == scan::kPgUp || code == scan::kPgDn;
  const char letter = !extended && key.size() == 1
                          ? static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])))
                          : 0;
  const bool digit = letter >= '1' && letter <= '7';
  // A box stays open while keys of its kind follow.
  if (boxKind_ == BoxKind::kValue && !valueKey && !digit) CloseBox();
  if (boxKind_ == BoxKind::kShift && !shiftKey && !digit && letter != ' ') CloseBox();
  if (digit) {
    SetStep(letter - '0');
    return true;
  }
  if (letter == keys::kEsc) return false;
  if (letter == keys::kEnter) return Tag(), true;
  if (letter == kCtrlEnter) return UntagAll(), true;
  if (letter == 'H') return Help(), true;
  if (letter == ' ' && boxKind_ == BoxKind::kShift) return MoveShiftBox(), true;
  if (!extended) return true;
  switch (code) {
    case scan::kRight:
      Move(direction_);
      break;
    case scan::kLeft:
      Move(-direction_);
      break;
    case scan::kCtrlRight:
      Move(10 * direction_);
      break;
    case scan::kCtrlLeft:
      Move(-10 * direction_);
      break;
    case scan::kUp:
      StepValue(step_);
      break;
    case scan::kDown:
      StepValue(-step_);
      break;
    case scan::kPgUp:
      Shift(step_);
      break;
    case scan::kPgDn:
      Shift(-step_);
      break;
    case scan::kCtrlPgUp:
      MoveToSlot(-1);
      break;
    case scan::kCtrlPgDn:
      MoveToSlot(1);
      break;
    case scan::kDel:
      Delete();
      break;
    case scan::kHome:
      Home();
      break;
    default:
      Sound(program_.platform.speaker, tone::kRefusal);
  }
  return true;
}

void CurveEdit::Move(int readings) {
  const int sign = readings > 0 ? 1 : -1;
  int index = cursor_ + readings;
  const ProfileLine& line = program_.store.lines[line_];
  while (index >= line.firstPoint && index <= line.lastPoint && !IsReading(index)) index += sign;
  const ScreenPlotSettings& plot = program_.plot;
  if (!IsReading(index) || stations_[static_cast<size_t>(index)] < plot.lengthMin ||
      stations_[static_cast<size_t>(index)] > plot.lengthMax) {
    Sound(program_.platform.speaker, tone::kRefusal);
    return;
  }
  HideCursor();
  cursor_ = index;
  ShowCursor();
  const int16_t flag = flags_[static_cast<size_t>(index)];
  if (flag == point_flag::kMarker || flag == point_flag::kMarkerNewSegment) {
    Sound(program_.platform.speaker, tone::kMarkerReached);
  }
  ShowStatusRow();
}

void CurveEdit::NeighbourStations(float& from, float& to) const {
  const ProfileLine& line = program_.store.lines[line_];
  int before = cursor_ - 1, after = cursor_ + 1;
  while (before >= line.firstPoint && !IsReading(before)) --before;
  while (after <= line.lastPoint && !IsReading(after)) ++after;
  from = stations_[static_cast<size_t>(before >= line.firstPoint ? before : cursor_)];
  to = stations_[static_cast<size_t>(after <= line.lastPoint ? after : cursor_)];
}

void CurveEdit::StepValue(float delta) {
  OpenBox(BoxKind::kValue);
  float& value = values_[static_cast<size_t>(cursor_)];
  const float scale =
      component_ == curve_component::kConductivity ? geometry_.condScale : geometry_.inphaseScale;
  const float base = component_ == curve_component::kConductivity ? program_.plot.condMin
                                                                  : program_.plot.inphaseMin;
  const auto far = [&](float v) { return std::fabs((v - base) * scale) >= 31000; };
  const float old = value;
  float from = 0, to = 0;
  NeighbourStations(from, to);
  if (far(old) || far(old + delta)) {
    value += delta;
    Sound(program_.platform.speaker, tone::kRefusal);
  } else {
    WipeEdited(from, to);
    value += delta;
    DrawEdited(from, to);
  }
  HideCursor();
  ShowCursor();
  FillValueBox();
}

void CurveEdit::Shift(float delta) {
  OpenBox(BoxKind::kShift);
  const ProfileLine& line = program_.store.lines[line_];
  int first = line.firstPoint, last = line.lastPoint;
  if (tags_.size() == 2 && tagIndices_.size() == 2) first = tagIndices_[0], last = tagIndices_[1];
  WipeMarks();
  WipeEdited();
  for (int i = first; i <= last; ++i) {
    float& v = values_[static_cast<size_t>(i)];
    if (flags_[static_cast<size_t>(i)] != point_flag::kComment && v < kMissingAbove) v += delta;
  }
  for (SplineNode& tag : tags_) tag.value += delta;
  shift_ += delta;
  DrawEdited();
  DrawMarks();
  RepaintFrameSides();
  FillShiftBox();
}

void CurveEdit::SetStep(int digit) {
  step_ = kSteps[digit - 1];
  if (boxKind_ == BoxKind::kValue) FillValueBox();
  if (boxKind_ == BoxKind::kShift) FillShiftBox();
}

void CurveEdit::OpenBox(BoxKind kind) {
  if (boxKind_ == kind) return;
  CloseBox();
  HideCursor();
  const double x = static_cast<double>(XOf(cursor_));
  const double y = static_cast<double>(YOf(values_[static_cast<size_t>(cursor_)]));
  box_ = std::make_unique<EditorBox>(program_.platform.screen,
                                     PlaceBoxAway(x, y, program_.platform.screen.pixelHeight()));
  boxKind_ = kind;
  ShowCursor();
}

void CurveEdit::CloseBox() {
  if (!box_) return;
  HideCursor();
  box_.reset();
  boxKind_ = BoxKind::kNone;
  ShowCursor();
}

void CurveEdit::FillValueBox() {
  const BoxPlace& p = box_->place();
  const float stored = StoredValue(cursor_), now = values_[static_cast<size_t>(cursor_)];
  const auto field = [&](int row, const char* label, float value) {
    PrintInColour(program_, p.firstRow + row, p.firstCol, kTextColour,
                  std::string(label) + FormatPicture(value, "#####.###"));
  };
  PrintInColour(program_, p.firstRow, p.firstCol, kTextColour,
                "   Step" + NumberOutput(step_) + "  ");
  field(2, "ORG:", stored);
  field(3, "NEW:", now);
  field(5, "COR:", now - stored);
}

void CurveEdit::FillShiftBox() {
  const BoxPlace& p = box_->place();
  PrintInColour(program_, p.firstRow, p.firstCol, kTextColour,
                "   Step" + NumberOutput(step_) + "  ");
  PrintInColour(program_, p.firstRow + 2, p.firstCol, kTextColour,
                "COR:" + FormatPicture(shift_, "#####.###"));
  PrintInColour(program_, p.firstRow + 4, p.firstCol, kTextColour, "   <SPACE>");
  PrintInColour(program_, p.firstRow + 5, p.firstCol, kTextColour, " move window");
}

void CurveEdit::MoveShiftBox() {
  const int h = program_.platform.screen.pixelHeight();
  const BoxPlace old = box_->place();
  const bool leftHalf = old.left < 320, upperHalf = old.top < h / 2;
  double px = 0, py = 0;
  if (leftHalf) {
    px = upperHalf ? 400 : 100;
    py = h / 4.0;
  } else {
    px = upperHalf ? 400 : 100;
    py = 0.75 * h;
  }
  CloseBox();
  HideCursor();
  box_ = std::make_unique<EditorBox>(program_.platform.screen, PlaceBoxAway(px, py, h));
  boxKind_ = BoxKind::kShift;
  ShowCursor();
  FillShiftBox();
}

void CurveEdit::MoveToSlot(int delta) {
  const int target = slot_ + delta;
  if (target < 0 || target >= program_.panels.panelCount) {
    Sound(program_.platform.speaker, tone::kSlotRefusal);
    return;
  }
  // The panel of that slot: the target-th panel with a shown member.
  int panel = 0, seen = -1;
  for (int p = 1; p <= program_.panels.panelTotal && seen < target; ++p) {
    for (int l = 1; l <= program_.store.profileCount; ++l) {
      if (program_.panels.panelLines[p][l] >= 1) {
        panel = p;
        ++seen;
        break;
      }
    }
  }
  WipeMarks();
  WipeEdited();
  auto& entry = program_.panels.panelLines[static_cast<size_t>(panel)][static_cast<size_t>(line_)];
  if (entry == 0) entry = -4;
  HideCursor();
  slot_ = target;
  ShowCursor();
  DrawEdited();
  DrawMarks();
}

void CurveEdit::Tag() {
  if (tags_.size() >= 200) {
    Sound(program_.platform.speaker, tone::kTooManyTags);
    program_.kit.ClearRow(1, 1);
    PrintInColour(program_, 1, 1, colour::kLightRed,
                  "Maximum number of tags is 200, any key to continue...");
    program_.platform.keyboard.read();
    ShowStatusRow();
    return;
  }
  const float station = stations_[static_cast<size_t>(cursor_)];
  const float value = values_[static_cast<size_t>(cursor_)];
  auto same = std::find_if(tags_.begin(), tags_.end(),
                           [&](const SplineNode& t) { return t.station == station; });
  if (same != tags_.end()) {
    same->value = value;
  } else {
    tags_.push_back({station, value});
    if (tagIndices_.size() < 2) {
      tagIndices_.push_back(cursor_);
      std::sort(tagIndices_.begin(), tagIndices_.end());
    }
  }
  DrawTagMark(cursor_, Brighter(CursorColour()));
}

void CurveEdit::UntagAll() {
  WipeMarks();
  tags_.clear();
  tagIndices_.clear();
  DrawEdited();
}

void CurveEdit::Delete() {
  float from = 0, to = 0;
  NeighbourStations(from, to);
  WipeEdited(from, to);
  HideCursor();
  values_[static_cast<size_t>(cursor_)] = kSkippedValue;
  ShowCursor();
}

void CurveEdit::Home() {
  const int16_t flag = flags_[static_cast<size_t>(cursor_)];
  const ProfileLine& line = program_.store.lines[line_];
  if (flag > point_flag::kMarker || cursor_ == line.firstPoint) return;
  program_.kit.ClearRow(1, 1);
  PrintInColour(program_, 1, 26, kTextColour, "<Esc>quit, <CR>new segment, or type name:");
  program_.platform.screen.locate(1, 26 + 42);
  int extKey = 0;
  const std::string typed = program_.kit.EditTextLineFg(8, kTextColour, extKey);
  if (typed == keys::kEscText) return ShowStatusRow();
  if (typed.empty()) {
    flags_[static_cast<size_t>(cursor_)] = static_cast<int16_t>(flag + 2);
    DataPoint point;
    if (program_.store.FetchPoint(cursor_, point).ok()) {
      point.flags = static_cast<int16_t>(point.flags + 2);
      (void)program_.store.StorePoint(cursor_, point);
    }
  } else {
    WipeEdited();
    WipeMarks();
    const int at = cursor_;
    if (SplitLine(program_, line_, at, typed)) {
      tags_.clear();
      tagIndices_.clear();
      HideCursor();
      // The cursor goes back to the shortened line's last reading.
      int index = at - 1;
      while (index > program_.store.lines[line_].firstPoint && !IsReading(index)) --index;
      cursor_ = index;
      ShowCursor();
      // The new part shows in its normal colours in the same panel.
      CurveRequest rest =
          Request(program_.curves
                      .lineColour[static_cast<size_t>(line_ + 1)][static_cast<size_t>(component_)]);
      rest.line = line_ + 1;
      rest.component = component_ == curve_component::kConductivity ? curve_values::kConductivity
                                                                    : curve_values::kInphase;
      rest.pattern =
          program_.curves
              .lineStyle[static_cast<size_t>(line_ + 1)][static_cast<size_t>(component_)];
      DrawCurve(program_, rest);
    }
  }
  DrawEdited();
  ShowStatusRow();
}

void CurveEdit::Help() {
  constexpr const char* kLines[] = {
      "Left/Right - move cursor along curve",
      "Ctrl+above - above, 10 station steps",
      "",
      "<Del>      - delete current station",
      "",
      "CR (ENTER) - tag data point",
      "Ctrl + CR  - untag all tagged points",
      "",
      "Up/Down    - edit component value",
      "PgUP/PgDn  - shift entire curve",
      "Ctrl+above - move curve between panels",
      "       if only two tags and cursor",
      "       between, the section is shifted",
      "<Home>     - create new segment/line",
      "1,2,3...7  - step for Up/Dn or PgUp/Dn",
      "<Esc>      - quit edit mode",
      "",
      "      press any key to proceed",
  };
  HideCursor();
  SavedScreenArea area(program_.platform.screen, 226, 15, 544, 160);
  area.ClearAndFrame(colour::kYellow);
  int row = 3;
  for (const char* text : kLines) PrintInColour(program_, row++, 30, kHintColour, text);
  program_.platform.keyboard.read();
  area.Restore();
  ShowCursor();
}

}  // namespace vel
