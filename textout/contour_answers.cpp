#include "textout/contour_answers.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/number_text.h"

namespace vel {
namespace {

// The blinking mark after the last character must not reach the frame.
constexpr int kLastAnswerCol = 78;
// Longer than any number or line number anyone types.
constexpr size_t kLongestTypedLine = 40;

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A whole text that is one number: sign, digits with at most one point, and
// an optional exponent (E or D) with its own sign and digits.
bool IsNumberText(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  int digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i < text.size() && std::strchr("EeDd", text[i]) != nullptr) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    int exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == text.size();
}

// The end of `shown` in the field of `room` columns from `col`, the rest of
// the field blank: an answer longer than the field scrolls to the left
// rather than being cut, as a centred prompt may leave few columns.
void ShowField(ConsoleKit& kit, int row, int col, size_t room, const std::string& shown) {
  std::string visible = shown.size() > room ? shown.substr(shown.size() - room) : shown;
  visible.resize(room + 1, ' ');
  kit.PrintAt(row, col, visible);
}

}  // namespace

char ReadContourAnswerKey(ConsoleKit& kit) {
  const std::string key = kit.platform().keyboard.read();
  if (key.size() != 1) return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
}

std::string ReadContourTypedLine(ConsoleKit& kit) {
  Screen& screen = kit.screen();
  const int row = screen.cursorRow();
  const int col = screen.cursorCol();
  const size_t room = static_cast<size_t>(std::max(1, kLastAnswerCol - col));
  std::string text;
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  for (;;) {
    ShowField(kit, row, col, room, text + (text.size() < kLongestTypedLine ? "_" : ""));
    const std::string key = kit.platform().keyboard.read();
    if (key.size() != 1) continue;  // extended keys have no meaning here
    const char c = key[0];
    if (c == keys::kEnter || c == keys::kEsc) {
      if (c == keys::kEsc) text.clear();
      break;
    }
    if (c == keys::kBackspace) {
      if (text.empty()) {
        kit.Beep(tone::kLowRefusal);
        continue;
      }
      text.pop_back();
      continue;
    }
    if (c < 32 || c > 126) continue;
    // A full answer takes no more, so nothing typed spills into the next
    // question (the kit's editor would end the answer here).
    if (text.size() >= kLongestTypedLine) {
      kit.Beep(tone::kRefusal);
      continue;
    }
    text += c;
  }
  ShowField(kit, row, col, room, text);
  return text;
}

bool ParseContourNumberPair(std::string_view text, float& x, float& y) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  const std::string_view first = TrimBlanks(text.substr(0, comma));
  const std::string_view second = TrimBlanks(text.substr(comma + 1));
  if (!IsNumberText(first) || !IsNumberText(second)) return false;
  x = static_cast<float>(LeadingNumber(first));
  y = static_cast<float>(LeadingNumber(second));
  return true;
}

}  // namespace vel
