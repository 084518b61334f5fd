#include "plot/plot_menu_pair_input.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "core/number_text.h"
#include "plot/plot_menu_items.h"

namespace vel {
namespace {

constexpr int kPromptRow = 21;
constexpr int kAnswerRow = 22;
constexpr int kLastAnswerCol = 78;  // the "_" mark must not reach the frame
constexpr size_t kLongestAnswer = 40;

constexpr const char* kNoComma =
    "BAD INPUT! Type two values separated by comma, any key to continue...";
constexpr const char* kTooLarge = "BAD INPUT! Values are too large, any key to continue...";
constexpr const char* kNotSmaller =
    "BAD INPUT! First value has to be smaller, any key to continue...";
constexpr const char* kNotPositive =
    "BAD INPUT! Increments have to be greater than 0, any key to continue...";
constexpr const char* kTooManyTics =
    "BAD INPUT! Increments too small for the range, any key to continue...";

void ShowPrompt(ConsoleKit& kit, const PairItem& pair) {
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ClearRows(kPromptRow, kAnswerRow);
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  if (pair.tics) {
    kit.PrintAt(kPromptRow, 6, "Enter values of increments for small and large tics");
    kit.PrintAt(kAnswerRow, 25,
                std::string("for ") + pair.axisName + " " + "axis (<ENTER> to omit) :");
  } else {
    kit.PrintAt(kPromptRow, 6,
                std::string("Enter range (min. and max. values) of ") + pair.axisName);
    kit.PrintAt(kAnswerRow, 30, " to be plotted (<ENTER> to omit) :");
  }
}

// The end of the answer in the field of `room` columns from `col`, with the
// blinking "_" after it while it is typed, the rest of the field blank.
void ShowField(ConsoleKit& kit, int row, int col, size_t room, const std::string& text,
               bool typing) {
  const size_t shown = typing ? room - 1 : room;
  const std::string tail = text.size() > shown ? text.substr(text.size() - shown) : text;
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.PrintAt(row, col, tail + std::string(room + 1 - tail.size(), ' '));
  if (!typing) return;
  kit.SetTextColour(colour::kWhite + colour::kBlink, colour::kBlack);
  kit.PrintAt(row, col + static_cast<int>(tail.size()), "_");
  kit.SetTextColour(colour::kWhite, colour::kBlack);
}

// The typed pair, or "\x1b" after Esc. The prompt leaves a dozen columns
// before the frame; a longer answer scrolls within them rather than being
// cut (the kit's editor would end it there and leave the rest of the
// keys to the menu).
std::string ReadAnswer(ConsoleKit& kit) {
  Screen& screen = kit.screen();
  const int row = screen.cursorRow();
  const int col = screen.cursorCol();
  const size_t room = static_cast<size_t>(std::max(2, kLastAnswerCol - col));
  std::string text;
  for (;;) {
    ShowField(kit, row, col, room, text, true);
    const std::string key = kit.platform().keyboard.read();
    if (key.size() != 1) continue;  // cursor and function keys type nothing
    const char c = key[0];
    if (c == keys::kEnter) break;
    if (c == keys::kEsc) return std::string(keys::kEscText);
    if (c == keys::kBackspace) {
      if (text.empty())
        kit.Beep(tone::kLowRefusal);
      else
        text.pop_back();
      continue;
    }
    if (c < 32 || c > 126) continue;
    if (text.size() >= kLongestAnswer) {
      kit.Beep(tone::kRefusal);
      continue;
    }
    text += c;
  }
  ShowField(kit, row, col, room, text, false);
  return text;
}

// The single-precision value of a typed number; false when it has none. The
// leading-number conversion saturates at the largest single, so a value
// that large was out of range as typed.
bool ToFiniteFloat(double value, float& result) {
  if (!std::isfinite(value) || std::fabs(value) >= double{FLT_MAX}) return false;
  result = static_cast<float>(value);
  return true;
}

// In the manner of the kit's own pair refusals: the plain beep, and a whole
// key taken, so an arrow key leaves no scan byte to be typed into the answer.
void ShowRefusal(Vel72k& program, const char* message) {
  ConsoleKit& kit = program.kit;
  kit.Beep(tone::kPlain);
  kit.ClearRows(kAnswerRow, kAnswerRow);
  kit.ShowCentred(message, kAnswerRow);
  program.platform.keyboard.read();
}

// Why the answer is refused, or nullptr when it is taken with these values.
const char* Refusal(const PairItem& pair, const ScreenPlotSettings& plot, std::string answer,
                    float& first, float& second) {
  std::string firstText;
  if (!ConsoleKit::SplitAtComma(answer, firstText)) return kNoComma;
  if (!(LeadingNumber(firstText) < LeadingNumber(answer))) return kNotSmaller;
  if (!ToFiniteFloat(LeadingNumber(firstText), first) ||
      !ToFiniteFloat(LeadingNumber(answer), second) || !std::isfinite(second - first))
    return kTooLarge;
  // Two numbers that differ only beyond single precision become equal.
  if (!(first < second)) return kNotSmaller;
  if (!pair.tics) return nullptr;
  if (first <= 0) return kNotPositive;
  const float width = std::fabs(plot.*pair.rangeMax - plot.*pair.rangeMin);
  if (!RangeUnavailable(pair, plot) && std::isfinite(width) && width / first > kMostSmallTics)
    return kTooManyTics;
  return nullptr;
}

}  // namespace

const char* SetPlotMenuPair(ScreenPlotSettings& plot, int item, const std::string& answer) {
  const PairItem& pair = PairItemOf(item);
  float first = 0, second = 0;
  if (const char* refusal = Refusal(pair, plot, answer, first, second)) return refusal;
  plot.*pair.first = first;
  plot.*pair.second = second;
  return nullptr;
}

bool AskPlotMenuPair(Vel72k& program, int item) {
  ConsoleKit& kit = program.kit;
  for (;;) {
    ShowPrompt(kit, PairItemOf(item));
    const std::string answer = ReadAnswer(kit);
    if (answer.empty() || IsEsc(answer)) return false;
    const char* refusal = SetPlotMenuPair(program.plot, item, answer);
    if (refusal == nullptr) return true;
    ShowRefusal(program, refusal);
  }
}

}  // namespace vel
