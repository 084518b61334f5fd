#include "textout/display_output.h"

namespace vel {
namespace {

constexpr int kPromptRow = 24;
constexpr int kFreeRow = 25;

}  // namespace

DisplayOutput::DisplayOutput(ConsoleKit& kit) : kit_(kit) {
  kit_.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit_.screen().clear();
}

bool DisplayOutput::BeginBlock(const ProfileLine& line) {
  lineName_ = line.lineName;
  return true;
}

bool DisplayOutput::Row(std::string_view text, RowStyle style) {
  // Every row after the very first counts, the title rows of later lines
  // too, so nothing scrolls away before the user has seen it.
  if (!firstRow_) {
    if (counted_ == kRowsPerPage && !PagePrompt()) return false;
    ++counted_;
  }
  firstRow_ = false;
  kit_.SetTextColour(style == RowStyle::kHeading ? colour::kWhite : colour::kLightGrey,
                     colour::kBlack);
  kit_.PrintAt(row_, 1, text);
  NextRow();
  return true;
}

void DisplayOutput::NextRow() {
  if (row_ < kPromptRow) {
    ++row_;
    return;
  }
  // Row 25 is blank while the listing runs, so scrolling the whole screen
  // by one scrolls rows 1-24 and leaves row 24 blank for the next row.
  Screen& screen = kit_.screen();
  screen.locate(kFreeRow, 1);
  screen.print("\n");
}

bool DisplayOutput::PagePrompt() {
  kit_.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit_.ClearRow(kPromptRow, 1);
  kit_.SetTextColour(colour::kBlack, colour::kLightGrey);
  kit_.ShowCentred("Profile " + lineName_ + " - more to come, any key to continue or <Esc> to exit",
                   kPromptRow);
  const std::string key = kit_.platform().keyboard.read();
  kit_.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit_.ClearRow(kPromptRow, 1);
  counted_ = 0;
  return !IsEsc(key);
}

}  // namespace vel
