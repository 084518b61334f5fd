#include "plot/line_picker.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/number_text.h"
#include "core/tones.h"
#include "platform/keyboard.h"

namespace vel {
namespace {

constexpr int kCursorColour = colour::kLightMagenta;
constexpr int kCountColour = colour::kLightGrey;

class Picker {
 public:
  Picker(LineWindow& window) : window_(window), g_(window.geometry()) { ShowCursor("*"); }

  void Down() {
    const bool lastOfColumn = row_ == LineWindowGeometry::kFirstRow + g_.rowsPerColumn - 1;
    if (!lastOfColumn && Position() + 1 <= g_.lineCount) return MoveTo(column_, row_ + 1);
    if (column_ < g_.columns &&
        g_.positionAt(column_ + 1, LineWindowGeometry::kFirstRow) <= g_.lineCount) {
      return MoveTo(column_ + 1, LineWindowGeometry::kFirstRow);
    }
    Sound(window_.program().platform.speaker, tone::kListBottom);
  }

  void Up() {
    if (row_ > LineWindowGeometry::kFirstRow) return MoveTo(column_, row_ - 1);
    if (column_ > 1) {
      return MoveTo(column_ - 1, LineWindowGeometry::kFirstRow + g_.rowsPerColumn - 1);
    }
    Sound(window_.program().platform.speaker, tone::kListTop);
  }

  void Pick(std::vector<int>& picked) {
    const int position = Position();
    if (position > g_.lineCount) return;  // an empty window
    const int line = window_.lines()[static_cast<size_t>(position - 1)].line;
    if (std::find(picked.begin(), picked.end(), line) != picked.end()) {
      Sound(window_.program().platform.speaker, tone::kAlreadyPicked);
      return;
    }
    picked.push_back(line);
    PrintInColour(window_.program(), row_, CursorColumn() + 22, kCountColour,
                  FormatPicture(static_cast<double>(picked.size()), "###"));
  }

 private:
  int Position() const { return g_.positionAt(column_, row_); }
  int CursorColumn() const { return g_.listColumn(column_) - 1; }

  void ShowCursor(std::string_view mark) {
    PrintInColour(window_.program(), row_, CursorColumn(), kCursorColour, mark);
  }

  void MoveTo(int column, int row) {
    ShowCursor(" ");
    column_ = column;
    row_ = row;
    ShowCursor("*");
  }

  LineWindow& window_;
  const LineWindowGeometry& g_;
  int column_ = 1;
  int row_ = LineWindowGeometry::kFirstRow;
};

}  // namespace

PickOutcome PickLines(LineWindow& window, std::string_view endKeys, int enough) {
  Picker picker(window);
  PickOutcome outcome;
  Keyboard& keyboard = window.program().platform.keyboard;
  for (;;) {
    const std::string key = keyboard.read();
    if (IsEsc(key)) {
      outcome.escaped = true;
      return outcome;
    }
    if (IsExtended(key)) {
      if (ScanCode(key) == scan::kDown) picker.Down();
      if (ScanCode(key) == scan::kUp) picker.Up();
      continue;
    }
    if (IsEnter(key)) {
      picker.Pick(outcome.lines);
      if (enough > 0 && static_cast<int>(outcome.lines.size()) >= enough) return outcome;
      continue;
    }
    if (key.size() != 1) continue;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    if (endKeys.find(letter) != std::string_view::npos) {
      outcome.key = letter;
      return outcome;
    }
  }
}

}  // namespace vel
