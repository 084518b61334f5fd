#include "logger/dialogue_lines.h"

#include <cctype>

#include "core/number_text.h"
#include "logger/show_centred_between.h"

namespace vel {
namespace {

constexpr int kLeft = 11;
constexpr int kRight = 60;
constexpr int kPromptCol = 12;

}  // namespace

void DialogueLines::Explain(int row, std::string_view text) {
  kit_.SetTextColour(colour::kLightGrey, colour::kBlack);
  ShowCentredBetween(kit_, text, row, kLeft, kRight);
}

void DialogueLines::Blank(int row) {
  // The inside of the window, columns 11-60, so no part of a longer answer
  // is left behind.
  kit_.PrintAt(row, kLeft, std::string(kRight - kLeft + 1, ' '));
}

void DialogueLines::Prompt(int row, std::string_view text) {
  kit_.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit_.PrintAt(row, kPromptCol, text);
  promptEnd_[row] = kPromptCol + static_cast<int>(text.size());
}

int DialogueLines::AnswerColumn(int row) const {
  return promptEnd_[row];
}

void DialogueLines::Answer(int row, std::string_view text) {
  kit_.PrintAt(row, AnswerColumn(row), text);
}

std::string DialogueLines::Key() {
  std::string key = program_.platform.keyboard.read();
  if (key.size() == 1) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  return key;
}

std::optional<std::string> DialogueLines::Edit(int row, int maxLength) {
  for (;;) {
    program_.platform.screen.locate(row, AnswerColumn(row));
    int extKey = 0;
    std::string text = kit_.EditTextLineFg(maxLength, 7, extKey);
    if (extKey != 0) continue;
    if (IsEsc(text)) return std::nullopt;
    return text;
  }
}

void DialogueLines::ShowTyped(int row, std::string_view shown) {
  Answer(row, " " + std::string(shown));
}

void DialogueLines::Beep() {
  kit_.Beep(tone::kLoggerPlain);
}

void DialogueLines::WaitForAnyKey() {
  program_.platform.keyboard.read();
}

std::string ShortNumberText(float value, size_t length) {
  return TrimmedNumberText(value).substr(0, length);
}

}  // namespace vel
