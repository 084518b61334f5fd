/*
 * Converts the printer plot settings to and from a text of 16 lines: two lines of four numbers,
 * then fourteen texts. Lengths are inches in memory, while some are stored in the menu unit, which
 * is itself one of the texts. A bad first line rejects the whole text and the reader falls back to
 * the built-in settings; an unusable second line only has the layout derived again. Reading and
 * writing keep the same order and units, so they must change together.
 */
#include "hardcopy/printer_plot_settings.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "core/number_text.h"
#include "core/settings_text.h"

namespace vel {
namespace {

constexpr float kCmPerInch = 2.54f;
constexpr int kFileLines = 16;

// The returned views point into `text`, which must outlive them. An end mark after the last line
// adds no empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // A CR LF pair is one line end; without this step each pair would add an empty line and shift
    // all later settings.
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

// One number of free-format input; nullopt unless the item is a finite
// number and nothing else.
std::optional<double> NumberItem(std::string_view item) {
  // from_chars accepts no leading plus sign, so "+2.5" has to lose it first.
  if (!item.empty() && item.front() == '+') item.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
  if (item.empty() || ec != std::errc() || end != item.data() + item.size()) return std::nullopt;
  // from_chars also reads "inf" and "nan", which are refused here.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// The four numbers of a line, separated by blanks or commas.
std::optional<std::array<double, 4>> FourNumbers(std::string_view line) {
  std::array<double, 4> numbers{};
  size_t at = 0;
  for (double& number : numbers) {
    // A run of separators counts as one, so "1,,2" gives 1 and 2 with no empty item between.
    // Anything after the fourth number is ignored.
    at = line.find_first_not_of(" \t,", at);
    if (at == std::string_view::npos) return std::nullopt;
    size_t end = line.find_first_of(" \t,", at);
    if (end == std::string_view::npos) end = line.size();
    const std::optional<double> value = NumberItem(line.substr(at, end - at));
    if (!value) return std::nullopt;
    number = *value;
    at = end;
  }
  return numbers;
}

// Lengths are kept as floats: one so small that it becomes zero there
// (1e-200), or whose panels' share does (1e-45), is no positive length.
bool Positive(double inches) {
  return inches >= std::numeric_limits<float>::min() && inches <= kMaxPlotLength;
}
bool NotNegative(double inches) {
  return inches >= 0 && inches <= kMaxPlotLength;
}

void ReadTexts(PrinterPlotSettings& s, const std::vector<std::string_view>& lines) {
  std::array<std::string*, 14> texts{
      &s.axisUnit,       &s.commentMarks, &s.title,          &s.titlePosition, &s.titleCentring,
      &s.titleCondensed, &s.spare1,       &s.labelsPosition, &s.lineNames,     &s.menuUnits,
      &s.panelBox,       &s.spare2,       &s.spare3,         &s.printerLetter};
  for (size_t i = 0; i < texts.size(); ++i) *texts[i] = SettingsTextFromLine(lines[i + 2]);
}

// Line 2 when it belongs to the panels of the moment and holds sane values.
bool TakePanelLine(PrinterPlotSettings& s, const std::array<double, 4>& line2, double unit) {
  // Only panel height and gap are stored in the menu unit; the margins are in inches in the file
  // as well.
  const double panel = line2[0] / unit, gap = line2[1] / unit;
  // All four values are checked before the first is assigned, so a refused line leaves the
  // settings untouched.
  if (!Positive(panel) || !NotNegative(gap) || !NotNegative(line2[2]) || !NotNegative(line2[3]))
    return false;
  s.panelHeight = static_cast<float>(panel);
  s.gap = static_cast<float>(gap);
  s.leftMargin = static_cast<float>(line2[2]);
  s.topMargin = static_cast<float>(line2[3]);
  return true;
}

std::string ZonedLine(const std::array<float, 4>& numbers) {
  std::string line;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) PadToNextZone(line);
    line += NumberOutput(numbers[i]);
  }
  return line + "\r\n";
}

}  // namespace

std::string PrinterPlotSettings::printerName() const {
  switch (LetterOf(printerLetter)) {
    case 'R':
      return "Riteman";
    case 'O':
      return "Okimate";
    case 'I':
      return "IBM Pro";
    default:
      return "Epson";
  }
}

char PrinterPlotSettings::printerClass() const {
  const char letter = LetterOf(printerLetter);
  // Okimate and IBM Pro share class 'I'; Riteman and Epson share 'E'.
  return letter == 'O' || letter == 'I' ? 'I' : 'E';
}

void DerivePanelSizes(PrinterPlotSettings& s, int panelCount) {
  const float count = static_cast<float>(panelCount > 0 ? panelCount : 1);
  // Each panel gets an equal slice, split 10 to 1 between panel and gap: height 8.8 with 2 panels
  // gives panels of 4.0 and gaps of 0.4.
  s.panelHeight = s.height / (count * 11.0f) * 10.0f;
  s.gap = s.height / (count * 11.0f);
}

void DeriveLayout(PrinterPlotSettings& s, int panelCount) {
  DerivePanelSizes(s, panelCount);
  // The plot is centred: width 6 on paper 8 leaves a left margin of 1, and height 8 a top margin
  // of 1. A plot larger than the page would give a negative margin, which becomes 0.
  s.leftMargin = (static_cast<float>(s.paperWidth) - s.width) / 2.0f;
  s.topMargin = (10.0f - s.height) / 2.0f;
  if (s.leftMargin < 0) s.leftMargin = 0;
  if (s.topMargin < 0) s.topMargin = 0;
}

PrinterPlotSettings MissingPrinterPlotSettings(int panelCount) {
  PrinterPlotSettings s;
  DeriveLayout(s, panelCount);
  return s;
}

std::optional<PrinterPlotSettings> ParsePrinterPlotSettings(std::string_view text, int panelCount) {
  const std::vector<std::string_view> lines = SplitLines(text);
  if (lines.size() < kFileLines) return std::nullopt;
  const auto line1 = FourNumbers(lines[0]);
  if (!line1) return std::nullopt;
  PrinterPlotSettings s;
  // The texts come first because the unit of the lengths below depends on them.
  ReadTexts(s, lines);
  const double unit = s.centimetres() ? kCmPerInch : 1.0;
  const double saved = (*line1)[0], width = (*line1)[1] / unit, height = (*line1)[2] / unit;
  const double paper = std::round((*line1)[3]);
  // Only a whole number within the 16-bit range passes, so the cast to int16_t below keeps its
  // value.
  if (saved != std::floor(saved) || std::fabs(saved) > 32767) return std::nullopt;
  if (!Positive(width) || !Positive(height) || paper < 0 || paper > kMaxPaperWidth)
    return std::nullopt;
  s.savedPanels = static_cast<int16_t>(saved);
  s.width = static_cast<float>(width);
  s.height = static_cast<float>(height);
  // A width that rounds to 0, such as 0.3, is accepted and taken as 8.
  s.paperWidth = static_cast<int16_t>(paper == 0 ? 8 : paper);
  const auto line2 = FourNumbers(lines[1]);
  // Panel sizes saved for another number of panels would not fill the plot height, so the layout
  // is derived afresh; width, height and texts from the file stay.
  if (s.savedPanels != panelCount || !line2 || !TakePanelLine(s, *line2, unit))
    DeriveLayout(s, panelCount);
  return s;
}

std::string PrinterPlotSettingsText(const PrinterPlotSettings& s, int panelCount) {
  const float unit = s.centimetres() ? kCmPerInch : 1.0f;
  std::string text = ZonedLine({static_cast<float>(panelCount), s.width * unit, s.height * unit,
                                static_cast<float>(s.paperWidth)});
  text += ZonedLine({s.panelHeight * unit, s.gap * unit, s.leftMargin, s.topMargin});
  for (const std::string* t :
       {&s.axisUnit, &s.commentMarks, &s.title, &s.titlePosition, &s.titleCentring,
        &s.titleCondensed, &s.spare1, &s.labelsPosition, &s.lineNames, &s.menuUnits, &s.panelBox,
        &s.spare2, &s.spare3, &s.printerLetter})
    text += SettingsTextLine(*t) + "\r\n";
  return text;
}

PrinterPlotSettings ReadPrinterPlotSettings(Files& files, int panelCount) {
  Result<std::unique_ptr<File>> file = files.open(kPrinterPlotFile, OpenMode::kInput);
  if (!file.ok()) return MissingPrinterPlotSettings(panelCount);
  std::string text, line;
  bool readable = true;
  for (int i = 0; i < kFileLines; ++i) {
    const Status read = (*file)->readLine(line);
    if (!read.ok()) {
      // Reaching the end early is no read error here, but the short text then fails the parser's
      // line count, so both cases end in the built-in settings.
      readable = read.code == err::kInputPastEnd;
      break;
    }
    text += line + "\n";
  }
  (*file)->close();
  std::optional<PrinterPlotSettings> parsed;
  if (readable) parsed = ParsePrinterPlotSettings(text, panelCount);
  return parsed ? *parsed : MissingPrinterPlotSettings(panelCount);
}

Status WritePrinterPlotSettings(Files& files, const PrinterPlotSettings& s, int panelCount) {
  return files.replaceWhole(kPrinterPlotFile, PrinterPlotSettingsText(s, panelCount));
}

}  // namespace vel
