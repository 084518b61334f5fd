#include "logger/show_centred_between.h"

#include "core/number_text.h"

namespace vel {

void ShowCentredBetween(ConsoleKit& kit, std::string_view text, int row, int left, int right) {
  const double length = static_cast<double>(text.size());
  const int start = static_cast<int>(RoundHalfEven(left + (right - left) / 2.0 - length / 2.0));
  if (start < left || start + static_cast<int>(text.size()) - 1 > 79) {
    kit.Beep(tone::kLoggerPlain);
    return;
  }
  kit.PrintAt(row, start, text);
}

}  // namespace vel
