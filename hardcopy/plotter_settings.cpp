/*
 * Reads, checks and writes the plotter settings file, and derives panel sizes, margins and pen
 * tables where nothing usable is stored. ReadAll takes the parts strictly in file order: two
 * number lines, fourteen texts, ten pairs of line type and pen, and the label size.
 * PlotterSettingsText writes the same order, so the two must change together. Sizes and gap are in
 * the menu unit in the file and in inches in memory, while both margins are in inches in both
 * places. A failure in any part drops the whole file in favour of PlotterSettings::Fresh.
 */
#include "hardcopy/plotter_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "core/number_text.h"
#include "core/settings_text.h"

namespace vel {
namespace {

constexpr float kCmPerInch = 2.54f;

// The numbers of one line of the file, separated by blanks or commas as
// the print zones and free-format input have them; nullopt when a field
// is not a number or the count is not `count`.
std::optional<std::vector<double>> ReadNumberLine(File& file, size_t count) {
  std::string line;
  if (!file.readLine(line).ok()) return std::nullopt;
  std::vector<double> values;
  size_t at = 0;
  while (at < line.size()) {
    const size_t start = line.find_first_not_of(" \t,", at);
    if (start == std::string::npos) break;
    size_t end = line.find_first_of(" \t,", start);
    if (end == std::string::npos) end = line.size();
    std::string_view token(line.data() + start, end - start);
    // std::from_chars accepts a minus sign but no plus, so one plus is taken off first. A lone "+"
    // leaves an empty token, which fails below.
    if (token.front() == '+') token.remove_prefix(1);
    double value = 0;
    auto [stop, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The whole token must be a number, so "12x" is refused. The finite check is needed because
    // from_chars also accepts "inf" and "nan".
    if (ec != std::errc() || stop != token.data() + token.size() || !std::isfinite(value)) {
      return std::nullopt;
    }
    values.push_back(value);
    at = end;
  }
  if (values.size() != count) return std::nullopt;
  return values;
}

bool IsLength(double inches) {
  return inches >= 0 && inches <= kLargestLengthInches;
}

// A one-letter setting: kept when it is one of `options`, else the default.
void TakeLetter(std::string& field, const std::string& read, std::string_view options) {
  // A letter that is not accepted leaves the field as it was, which in ReadAll is its fresh value.
  if (read.size() == 1 && options.find(read[0]) != std::string_view::npos) field = read;
}

// A curve window text: "F" or a percentage of digits with at most one
// point ("10", "5.5", ".5"), up to 1000 as the menu takes it.
bool IsCurveWindow(const std::string& text) {
  if (text == "F") return true;
  if (text.empty() || text.size() > 8 || std::count(text.begin(), text.end(), '.') > 1) {
    return false;
  }
  if (!std::all_of(text.begin(), text.end(),
                   [](char c) { return c == '.' || (c >= '0' && c <= '9'); }))
    return false;
  // The limit is inclusive: "1000" passes and "1001" does not. A lone point has no digits and is
  // refused.
  return text != "." && LeadingNumber(text) <= 1000;
}

struct TextFields {
  std::string* field;
  std::string_view options;  // empty: any text
};

// The table lists the fields in file order, one text each, so a new field must be placed here and
// in PlotterSettingsText alike. An unknown letter or curve window only falls back to a default,
// but a missing text or an unknown port rejects the file.
bool ReadTexts(File& file, PlotterSettings& s) {
  const TextFields fields[] = {
      {&s.pageOrientation, "H"},
      {&s.curveWindow, ""},
      {&s.title, ""},
      {&s.titlePosition, "TBN"},
      {&s.lineTypes, "DSP"},
      {&s.labelsPosition, "OIVH"},
      {&s.profileNames, "ION"},
      {&s.menuUnits, "IC"},
      {&s.panelBox, "YN"},
      {&s.spare, ""},
      {&s.lengthUnit, ""},
      {&s.comments, "PpMmN"},
      {&s.handshaking, "HS"},
      {&s.outputPort, ""},
  };
  for (const TextFields& f : fields) {
    std::optional<std::string> text = ReadSettingsText(file);
    if (!text) return false;
    if (f.options.empty())
      *f.field = *text;
    else
      TakeLetter(*f.field, *text, f.options);
  }
  if (!IsCurveWindow(s.curveWindow)) s.curveWindow = "F";
  const std::string& port = s.outputPort;
  if (port != "COM1:" && port != "COM2:" && port != "LPT1:" && port != "LPT2:") return false;
  s.pageOrientation = "H";
  return true;
}

// Component 1 comes first with its indexes 1 to 5, then component 2. Each line holds the line type
// before the pen.
bool ReadTables(File& file, PenTables& tables) {
  for (int component = 1; component <= 2; ++component) {
    for (int k = 1; k <= 5; ++k) {
      std::optional<std::vector<double>> pair = ReadNumberLine(file, 2);
      if (!pair) return false;
      const double type = (*pair)[0], pen = (*pair)[1];
      // Checked before the casts, so the values fit int16_t. Zero is let through because it means
      // unset.
      if (type < 0 || type > kSolidLineType || pen < 0 || pen > kLargestPen) return false;
      tables.lineType[k][component] = static_cast<int16_t>(RoundHalfEven(type));
      tables.pen[k][component] = static_cast<int16_t>(RoundHalfEven(pen));
    }
  }
  return true;
}

std::optional<PlotterSettings> ReadAll(File& file, PlotterKind kind, int panelCount) {
  // Starting from fresh settings gives a value to whatever the file does not hold or holds in an
  // unaccepted form.
  PlotterSettings s = PlotterSettings::Fresh(kind, panelCount);
  auto first = ReadNumberLine(file, 5);
  auto second = first ? ReadNumberLine(file, 4) : std::nullopt;
  if (!second || !ReadTexts(file, s) || !ReadTables(file, s.tables)) return std::nullopt;
  auto labels = ReadNumberLine(file, 2);
  if (!labels) return std::nullopt;
  const std::vector<double>& a = *first;
  const std::vector<double>& b = *second;
  // Possible only after ReadTexts, because the menu unit is one of the texts. In centimetres a
  // stored width of 25.4 becomes 10 inches.
  const double toInches = s.centimetres() ? 1.0 / kCmPerInch : 1.0;
  s.width = static_cast<float>(a[1] * toInches);
  s.height = static_cast<float>(a[2] * toInches);
  if (!IsLength(s.width) || !IsLength(s.height) || s.width == 0 || s.height == 0) {
    return std::nullopt;
  }
  if (a[3] < 0 || a[3] > 9 || std::abs(a[4]) > 1) return std::nullopt;
  s.smoothing = static_cast<int16_t>(RoundHalfEven(a[3]));
  s.markers = static_cast<int16_t>(RoundHalfEven(a[4]));
  // The second line is used only if it was written for the same number of panels. Otherwise its
  // values are ignored, even bad ones, and panels and margins are worked out from the width and
  // height just read.
  if (RoundHalfEven(a[0]) == panelCount) {
    if (!IsLength(b[0] * toInches) || !IsLength(b[1] * toInches) || b[0] == 0) return std::nullopt;
    // Margins may be negative, as DeriveMargins gives for a plot larger than the page, so only
    // their size is checked. They are not converted, since the file has them in inches.
    if (!IsLength(std::abs(b[2])) || !IsLength(std::abs(b[3]))) return std::nullopt;
    s.panelHeight = static_cast<float>(b[0] * toInches);
    s.gap = static_cast<float>(b[1] * toInches);
    s.leftMargin = static_cast<float>(b[2]);
    s.topMargin = static_cast<float>(b[3]);
  } else {
    s.DerivePanels(panelCount);
    s.DeriveMargins();
  }
  // The file has the height before the width, the reverse of the menu's order.
  const double labelHeight = (*labels)[0], labelWidth = (*labels)[1];
  if (labelHeight <= 0 || labelWidth <= 0 || labelHeight > kLargestLabelCm ||
      labelWidth > kLargestLabelCm) {
    return std::nullopt;
  }
  s.labelHeight = static_cast<float>(labelHeight);
  s.labelWidth = static_cast<float>(labelWidth);
  // The file keeps only indexes 1 to 5, so with a choice for every line the higher ones restart as
  // solid with pen 1.
  if (s.lineTypes == "P") s.tables.SetSolidFrom(6);
  return s;
}

std::string ZonedNumbers(std::initializer_list<float> values) {
  std::string line;
  for (float v : values) {
    // Padding goes between values only, so the first number starts the line and nothing trails the
    // last.
    if (!line.empty()) PadToNextZone(line);
    line += NumberOutput(v);
  }
  return line + "\r\n";
}

}  // namespace

// Only indexes 1 to 3 get values: pens 1, 2 and 1, solid for conductivity and type 4 for inphase.
// All others become 0, unset.
void PenTables::SetFresh() {
  for (auto& row : pen) row.fill(0);
  for (auto& row : lineType) row.fill(0);
  const int16_t pens[] = {1, 2, 1};
  for (int k = 1; k <= 3; ++k) {
    lineType[k][1] = kSolidLineType;
    lineType[k][2] = 4;
    pen[k][1] = pen[k][2] = pens[k - 1];
  }
}

// Both components of a class share a line type and differ by pen, 3 for conductivity and 1 for
// inphase. Entries from index 5 on keep what they had.
void PenTables::SetDefaultSetting() {
  const int16_t types[] = {7, 6, 4, 5};
  for (int k = 1; k <= 4; ++k) {
    lineType[k][1] = lineType[k][2] = types[k - 1];
    pen[k][1] = 3;
    pen[k][2] = 1;
  }
}

void PenTables::SetSolidFrom(int first) {
  for (int k = std::max(first, 0); k <= kMaxLines; ++k) {
    for (int c = 1; c <= 2; ++c) {
      lineType[k][c] = kSolidLineType;
      pen[k][c] = 1;
    }
  }
}

void PenTables::FillUnset() {
  for (int k = 1; k <= kMaxLines; ++k) {
    for (int c = 1; c <= 2; ++c) {
      // One missing half replaces both: pen 5 with line type 0 becomes pen 1 with line type 7.
      if (pen[k][c] == 0 || lineType[k][c] == 0) {
        lineType[k][c] = kSolidLineType;
        pen[k][c] = 1;
      }
    }
  }
}

// The derived values use the default width and height, so those must be in place before the two
// Derive calls.
PlotterSettings PlotterSettings::Fresh(PlotterKind kind, int panelCount) {
  PlotterSettings s;
  s.outputPort = kind == PlotterKind::kLaserJet ? "LPT1:" : "COM1:";
  s.tables.SetFresh();
  s.DerivePanels(panelCount);
  s.DeriveMargins();
  return s;
}

void PlotterSettings::DerivePanels(int panelCount) {
  // Each panel takes 11 units, ten for itself and one for its gap. A height of 7 with 2 panels
  // gives 7 / 22, about 0.318, so panels of 3.18 and gaps of 0.318 fill the height again. A count
  // below 1 is taken as 1, which avoids dividing by zero.
  const float unit = height / static_cast<float>(std::max(panelCount, 1) * 11);
  panelHeight = unit * 10;
  gap = unit;
}

// A 9 by 7 inch plot gets margins of 0.625 and 0.25. A plot larger than the page gets negative
// ones, whereas DeriveTopMargin stops at 0.
void PlotterSettings::DeriveMargins() {
  leftMargin = (kPageWidthInches - width) / 2;
  topMargin = (kPageHeightInches - height) / 2;
}

void PlotterSettings::DeriveTopMargin() {
  topMargin = height < kPageHeightInches ? (kPageHeightInches - height) / 2 : 0;
}

float InMenuUnits(const PlotterSettings& settings, float inches) {
  return settings.centimetres() ? inches * kCmPerInch : inches;
}

PlotterSettings ReadPlotterSettings(Files& files, std::string_view name, PlotterKind kind,
                                    int panelCount) {
  Result<std::unique_ptr<File>> file = files.open(name, OpenMode::kInput);
  // Any failure to open counts as having no settings, and the caller is not told which case it
  // was.
  if (!file.ok()) return PlotterSettings::Fresh(kind, panelCount);
  std::optional<PlotterSettings> read = ReadAll(**file, kind, panelCount);
  (*file)->close();
  return read ? *read : PlotterSettings::Fresh(kind, panelCount);
}

std::string PlotterSettingsText(const PlotterSettings& s, int panelCount) {
  auto shown = [&s](float inches) { return InMenuUnits(s, inches); };
  // The panel count goes first so that ReadAll can tell whether the second line still applies.
  // Sizes are written in the menu unit, undoing ReadAll's conversion.
  std::string text = ZonedNumbers({static_cast<float>(panelCount), shown(s.width), shown(s.height),
                                   static_cast<float>(s.smoothing), static_cast<float>(s.markers)});
  text += ZonedNumbers({shown(s.panelHeight), shown(s.gap), s.leftMargin, s.topMargin});
  for (const std::string* t :
       {&s.pageOrientation, &s.curveWindow, &s.title, &s.titlePosition, &s.lineTypes,
        &s.labelsPosition, &s.profileNames, &s.menuUnits, &s.panelBox, &s.spare, &s.lengthUnit,
        &s.comments, &s.handshaking, &s.outputPort}) {
    text += SettingsTextLine(*t) + "\r\n";
  }
  for (int component = 1; component <= 2; ++component) {
    // Higher indexes are not written, so pens chosen for lines from 6 on last only as long as the
    // settings in memory.
    for (int k = 1; k <= 5; ++k) {
      text += ZonedNumbers({static_cast<float>(s.tables.lineType[k][component]),
                            static_cast<float>(s.tables.pen[k][component])});
    }
  }
  return text + ZonedNumbers({s.labelHeight, s.labelWidth});
}

Status WritePlotterSettings(Files& files, std::string_view name, const PlotterSettings& settings,
                            int panelCount) {
  return files.replaceWhole(name, PlotterSettingsText(settings, panelCount));
}

}  // namespace vel
