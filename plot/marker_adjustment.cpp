#include "plot/marker_adjustment.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "core/tones.h"
#include "platform/keyboard.h"
#include "plot/cursor_cross.h"
#include "plot/curve_attributes.h"
#include "plot/curve_editor.h"
#include "plot/line_window.h"
#include "plot/plot_screen.h"

namespace vel {
namespace {

constexpr int kTextColour = colour::kLightGrey;

// A typed station: empty gives the default; a text that does not start
// with a number (letters), or a number no survey has (1e40), gives nothing.
std::optional<float> StationOf(std::string text, float fallback) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return fallback;
  if (std::string_view("+-.0123456789").find(text[start]) == std::string_view::npos ||
      text.find_first_of("0123456789") == std::string::npos) {
    return std::nullopt;
  }
  const double value = LeadingNumber(text);
  if (!std::isfinite(value) || std::fabs(value) > 1e9) return std::nullopt;
  return static_cast<float>(value);
}

std::string Typed(Vel72k& program, int length) {
  int extKey = 0;
  return program.kit.EditTextLineFg(length, kTextColour, extKey);
}

void Ask(Vel72k& program, int col, int fg, const std::string& text) {
  program.kit.ClearRow(1, 1);
  PrintInColour(program, 1, col, fg, text);
}

enum class MarkerAnswer { kStation, kStart, kFinal, kQuit };

struct Walk {
  std::vector<float> stations, oldStations;
  std::vector<int16_t> flags;
  int first = 0, last = 0, keptStart = 0, keptFinal = 0;
  int prevIndex = 0;
  float prevOld = 0, prevNew = 0, spacing = 0;
  int markers = 0;
};

class Adjustment {
 public:
  Adjustment(Vel72k& program, int line, const PlotGeometry& geometry)
      : program_(program), line_(line), geometry_(geometry), cross_(program.platform.screen) {}

  void Run();

 private:
  bool Load();
  bool IsReading(int index) const;
  void ShowCursorAt(int index);
  MarkerAnswer AskMarker(float present, float fallback, float& station);
  bool AskStart();
  bool AskFinal(int lastWalked);
  void Write();

  Vel72k& program_;
  int line_;
  PlotGeometry geometry_;
  CursorCross cross_;
  Walk w_;
  std::vector<float> values_;
};

bool Adjustment::Load() {
  const ProfileLine& line = program_.store.lines[line_];
  Result<std::vector<DataPoint>> read = LinePoints(program_.store, line_);
  if (!read.ok() || read->empty()) return false;
  const int count = static_cast<int>(read->size());
  for (const DataPoint& p : *read) {
    w_.stations.push_back(p.station);
    w_.flags.push_back(p.flags);
    values_.push_back(line.component == 'I' ? p.inphase : p.conductivity);
  }
  w_.oldStations = w_.stations;
  w_.first = 0;
  w_.last = count - 1;
  w_.keptStart = w_.first;
  w_.keptFinal = w_.last;
  return true;
}

bool Adjustment::IsReading(int i) const {
  const auto at = static_cast<size_t>(i);
  return w_.flags[at] != point_flag::kComment && values_[at] <= kMissingAbove;
}

void Adjustment::ShowCursorAt(int i) {
  const auto at = static_cast<size_t>(i);
  const bool cond = program_.store.lines[line_].component != 'I';
  const float scale = cond ? geometry_.condScale : geometry_.inphaseScale;
  const float base = cond ? program_.plot.condMin : program_.plot.inphaseMin;
  const int slot = std::max(SlotOfLine(program_, line_), 0);
  const int bottom = slot * geometry_.panelPitch + kPanelsTop + geometry_.panelPitch - 2;
  const double x =
      std::nearbyint((w_.oldStations[at] - program_.plot.lengthMin) * geometry_.xScale) + kPlotLeft;
  const double y = bottom - std::nearbyint((values_[at] - base) * scale);
  cross_.ShowAt(static_cast<long long>(std::clamp(x, -1e6, 1e6)),
                static_cast<long long>(std::clamp(y, -1e6, 1e6)), colour::kGreen);
}

// False after Esc: the adjustment ends with nothing written.
bool Adjustment::AskStart() {
  const float old = w_.stations[0];
  std::optional<float> typed;
  for (;;) {
    Ask(program_, 3, kTextColour, "Enter start of the line (default is" + NumberText(old) + ") :");
    const std::string text = Typed(program_, 7);
    if (text == keys::kEscText) return false;
    typed = StationOf(text, old);
    if (typed) break;
    Sound(program_.platform.speaker, tone::kRefusal);
  }
  w_.stations[0] = *typed;
  w_.prevIndex = 0;
  w_.prevOld = w_.oldStations[0];
  w_.prevNew = w_.stations[0];
  return true;
}

MarkerAnswer Adjustment::AskMarker(float present, float fallback, float& station) {
  for (;;) {
    Ask(program_, 1, colour::kYellow,
        "Mkr:" + NumberText(static_cast<float>(w_.markers + 1)) + " St:" + NumberText(present));
    PrintInColour(program_, 1, 25, kTextColour,
                  "New,(S)tart,(F)in,<Esc>quit (default" + NumberText(fallback) + "):");
    std::string typed = Typed(program_, 7);
    if (typed == keys::kEscText) return MarkerAnswer::kQuit;
    MarkerAnswer kind = MarkerAnswer::kStation;
    const char head =
        typed.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(typed[0])));
    if (head == 'S' || head == 'F') {
      kind = head == 'S' ? MarkerAnswer::kStart : MarkerAnswer::kFinal;
      typed.erase(0, 1);
    }
    const std::optional<float> value = StationOf(typed, fallback);
    if (!value) {
      Sound(program_.platform.speaker, tone::kRefusal);
      continue;
    }
    if (*value != w_.prevNew) {
      station = *value;
      return kind;
    }
    Sound(program_.platform.speaker, tone::kEqualStationFirst);
    Sound(program_.platform.speaker, tone::kEqualStationSecond);
    Ask(program_, 1, kTextColour,
        "Can't be equal to the former marker or start station, press any key ...");
    program_.platform.keyboard.read();
  }
}

bool Adjustment::AskFinal(int lastWalked) {
  const float oldLast = w_.oldStations[static_cast<size_t>(w_.last)];
  for (;;) {
    Ask(program_, 1, kTextColour, "Enter final station (default is" + NumberText(oldLast) + "):");
    const std::string typed = Typed(program_, 7);
    if (typed == keys::kEscText) return false;
    const std::optional<float> value = StationOf(typed, oldLast);
    if (!value) {
      Sound(program_.platform.speaker, tone::kRefusal);
      continue;
    }
    if (*value != w_.prevNew) {
      // The stretch after the last marker: the points walked, the last of
      // them taking the final station.
      RescaleStretch(w_.stations, w_.prevIndex + 1, lastWalked, w_.prevOld, w_.prevNew,
                     w_.oldStations[static_cast<size_t>(lastWalked)], *value);
      return true;
    }
    Ask(program_, 1, kTextColour, "Can't be equal to former marker, press any key ...");
    program_.platform.keyboard.read();
  }
}

void Adjustment::Write() {
  ProfileLine& line = program_.store.lines[line_];
  Result<std::vector<DataPoint>> read = LinePoints(program_.store, line_);
  if (!read.ok() || read->empty()) return;
  std::vector<DataPoint>& points = *read;
  for (int i = w_.keptStart; i <= w_.keptFinal; ++i) {
    points[static_cast<size_t>(i)].station = w_.stations[static_cast<size_t>(i)];
    points[static_cast<size_t>(i)].flags = w_.flags[static_cast<size_t>(i)];
  }
  if (!program_.store.StorePoints(line.firstPoint, points).ok()) return;
  const int firstPoint = line.firstPoint;
  line.firstPoint = static_cast<int16_t>(firstPoint + w_.keptStart);
  line.lastPoint = static_cast<int16_t>(firstPoint + w_.keptFinal);
}

void Adjustment::Run() {
  if (!Load()) return;
  const ScreenPlotSettings& plot = program_.plot;
  int lastWalked = 0;
  bool ended = false;  // by Esc or a final marker: no final station asked
  for (int i = 0; i <= w_.last && !ended; ++i) {
    if (!IsReading(i)) continue;
    const float present = w_.oldStations[static_cast<size_t>(i)];
    if (present < plot.lengthMin || present > plot.lengthMax) break;
    lastWalked = i;
    ShowCursorAt(i);
    const int16_t flag = w_.flags[static_cast<size_t>(i)];
    if (i == 0 || (flag != point_flag::kMarker && flag != point_flag::kMarkerNewSegment)) continue;
    if (w_.markers == 0 && !AskStart()) return;
    const float fallback = w_.markers == 0 ? present : w_.prevNew + w_.spacing;
    float station = 0;
    const MarkerAnswer answer = AskMarker(present, fallback, station);
    if (answer == MarkerAnswer::kQuit) {
      ended = true;
      break;
    }
    RescaleStretch(w_.stations, w_.prevIndex + 1, i, w_.prevOld, w_.prevNew, present, station);
    w_.flags[static_cast<size_t>(i)] = point_flag::kMarkerNewSegment;
    w_.spacing = station - w_.prevNew;
    w_.prevOld = present;
    w_.prevNew = station;
    w_.prevIndex = i;
    ++w_.markers;
    if (answer == MarkerAnswer::kStart) w_.keptStart = i;
    if (answer == MarkerAnswer::kFinal) {
      w_.keptFinal = i;
      ended = true;
    }
  }
  cross_.Hide();
  if (!ended) {
    Sound(program_.platform.speaker, tone::kWalkEndFirst);
    Sound(program_.platform.speaker, tone::kWalkEndSecond);
    if (w_.markers == 0) {
      Ask(program_, 3, kTextColour,
          "No markers within the line, use other options of F4, press any key");
      program_.platform.keyboard.read();
      return;
    }
    if (lastWalked > w_.prevIndex && !AskFinal(lastWalked)) return;
  }
  Write();
}

}  // namespace

void RescaleStretch(std::vector<float>& stations, int from, int to, float oldPrev, float newPrev,
                    float oldThis, float newThis) {
  from = std::max(from, 0);
  to = std::min(to, static_cast<int>(stations.size()) - 1);
  if (from > to) return;
  const double span = static_cast<double>(oldThis) - oldPrev;
  for (int i = from; i <= to; ++i) {
    float& s = stations[static_cast<size_t>(i)];
    if (span != 0) {
      s = static_cast<float>((s - static_cast<double>(oldPrev)) *
                                 (newThis - static_cast<double>(newPrev)) / span +
                             newPrev);
    } else {
      const double k = static_cast<double>(i - from + 1) / (to - from + 1);
      s = static_cast<float>(newPrev + k * (static_cast<double>(newThis) - newPrev));
    }
  }
}

void AdjustMarkers(Vel72k& program, int line, const PlotGeometry& geometry) {
  Adjustment adjustment(program, line, geometry);
  adjustment.Run();
}

}  // namespace vel
