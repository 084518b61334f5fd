#pragma once
// The lines of the logging screen's dialogue windows: explanations centred
// between columns 11 and 60, prompts at column 12, answers after them.

#include <optional>
#include <string>
#include <string_view>

#include "logger/rec72k.h"

namespace vel {

/// What ended a dialogue.
enum class DialogueEnd {
  kEnded,          // done, or left with Esc; what was accepted stays
  kAgainFromFile,  // the line settings were refused: the file dialogue again
  kFailed,         // a file failure, to be shown in the error window
};

struct DialogueOutcome {
  DialogueEnd end = DialogueEnd::kEnded;
  Status failure;
};

class DialogueLines {
 public:
  explicit DialogueLines(Rec72k& program) : program_(program), kit_(program.kit) {}

  /// An explanation or message line.
  void Explain(int row, std::string_view text);
  /// Blanks the inside of the window on `row`.
  void Blank(int row);
  /// Shows a prompt; the answer goes after it.
  void Prompt(int row, std::string_view text);
  /// Shows an answer after the prompt of `row`.
  void Answer(int row, std::string_view text);
  /// One whole key, upper-cased when it is a letter; "\x1b" for Esc.
  std::string Key();
  /// Types a text after the prompt of `row` (extended keys start it again);
  /// nullopt on Esc.
  std::optional<std::string> Edit(int row, int maxLength);
  /// Shows what was typed, or `shown` for an empty answer, after the prompt.
  void ShowTyped(int row, std::string_view shown);
  void Tone(SpeakerTone t) { kit_.Beep(t); }
  void Beep();
  /// Waits for any key.
  void WaitForAnyKey();

 private:
  int AnswerColumn(int row) const;

  Rec72k& program_;
  ConsoleKit& kit_;
  std::array<int, 61> promptEnd_{};  // column after each row's prompt
};

/// The shortest decimal text of a number ("0", ".5", "10") cut to `length`.
std::string ShortNumberText(float value, size_t length);

}  // namespace vel
