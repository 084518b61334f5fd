/*
 * Splits typed value pairs and shows message windows that wait for a key. The SplitValuePair
 * variants share SplitAtComma and report a bad pair through RejectPair. Both window methods draw
 * with DrawMessageWindow and differ in how the screen comes back: ShowMessageBox saves and
 * reprints the characters underneath, while ShowMessageBoxPaged draws on a second page and returns
 * to the first.
 */
#include "core/console_kit.h"

#include <algorithm>

#include "core/number_text.h"

namespace vel {
namespace {

constexpr const char* kCommaMessage =
    "BAD INPUT! Type two values separated by comma, any key to continue...";
constexpr const char* kLoggerCommaMessage =
    "BAD INPUT !  Type two values separated by comma, any key to continue...";
constexpr const char* kAscendingMessage =
    "BAD INPUT! First value has to be smaller, any key to continue...";

}  // namespace

bool ConsoleKit::SplitAtComma(std::string& pair, std::string& first) {
  const size_t comma = pair.find(',');
  // "3,7" gives first "3" and pair "7"; ",7" and "3," fail and leave both strings untouched. Only
  // the first comma splits, so "1,2,3" leaves "2,3" in pair.
  if (comma == std::string::npos || comma == 0 || comma + 1 >= pair.size()) return false;
  first = pair.substr(0, comma);
  pair = pair.substr(comma + 1);
  return true;
}

void ConsoleKit::RejectPair(std::string& pair, int messageRow, std::string_view message) {
  // With a row outside 1-25 the rejection is silent and does not wait for a key.
  if (messageRow >= 1 && messageRow <= 25) {
    PlainBeep();
    ClearRows(messageRow, messageRow);
    ShowCentred(message, messageRow);
    WaitForWholeKey();
  }
  pair = "N";
}

void ConsoleKit::SplitValuePair(std::string& pair, std::string& first, int messageRow,
                                bool requireAscending) {
  if (!SplitAtComma(pair, first)) {
    RejectPair(pair, messageRow, kCommaMessage);
    return;
  }
  // The test is a negated less-than, so equal values such as "5,5" are rejected too. After this
  // rejection first still holds the left value.
  if (requireAscending && !(LeadingNumber(first) < LeadingNumber(pair)))
    RejectPair(pair, messageRow, kAscendingMessage);
}

void ConsoleKit::SplitValuePair(std::string& pair, std::string& first, int messageRow) {
  if (!SplitAtComma(pair, first)) RejectPair(pair, messageRow, kLoggerCommaMessage);
}

void ConsoleKit::DrawMessageWindow(int lineCount, std::string_view line1, std::string_view line2,
                                   int leftCol, int topRow) {
  SetTextColour(colour::kLightGrey, colour::kRed);
  // From topRow 10, one line gives a box over rows 10-15 with text on 12 and the key hint on 13;
  // two lines give rows 10-16 with the hint on 14.
  DrawSingleBox(topRow, leftCol, topRow + lineCount + 4, 80 - leftCol);
  ShowCentred(line1, topRow + 2);
  int lastRow = topRow + 2;
  if (lineCount > 1) {
    ShowCentred(line2, topRow + 3);
    lastRow = topRow + 3;
  }
  ShowCentred("any key to continue...", lastRow + 1);
}

void ConsoleKit::ShowMessageBox(int lineCount, std::string_view line1, std::string_view line2,
                                int leftCol, int topRow) {
  // This must come before bottomRow is worked out, so that the saved rectangle and the drawn box
  // have the same height.
  lineCount = std::max(lineCount, 1);
  Beep(tone::kMessageFirst);
  Beep(tone::kMessageSecond);
  const int bottomRow = topRow + lineCount + 4;
  const int rightCol = 80 - leftCol;
  // The block is a local one, so a rectangle held by SaveScreenBlock is not disturbed.
  const TextBlock under = SaveTextBlock(screen(), {topRow, bottomRow, leftCol, rightCol});
  DrawMessageWindow(lineCount, line1, line2, leftCol, topRow);
  WaitForWholeKey();
  SetTextColour(colour::kLightGrey, colour::kBlack);
  // Redrawing the box in 7 on 0 blanks the red window before the saved characters are printed over
  // the same rectangle.
  DrawSingleBox(topRow, leftCol, bottomRow, rightCol);
  RestoreTextBlock(screen(), under, BlockColours::kNormal);
}

void ConsoleKit::ShowMessageBoxPaged(int lineCount, int basePage, int boxPage,
                                     std::string_view line1, std::string_view line2, int leftCol,
                                     int topRow) {
  Screen& s = screen();
  const auto validPage = [&s](int page) { return page >= 0 && page < s.pageCount(); };
  // Without two distinct pages the window falls back to saving the
  // characters under it, rather than wiping the page being shown.
  if (!validPage(basePage) || !validPage(boxPage) || basePage == boxPage) {
    ShowMessageBox(lineCount, line1, line2, leftCol, topRow);
    return;
  }
  lineCount = std::max(lineCount, 1);
  Beep(tone::kMessageFirst);
  Beep(tone::kMessageSecond);
  // The copy comes before the switch, so the box page already shows the base picture when it
  // appears. Its former contents are lost.
  s.copyPage(basePage, boxPage);
  s.setPages(boxPage, boxPage);
  DrawMessageWindow(lineCount, line1, line2, leftCol, topRow);
  WaitForWholeKey();
  // The page is cleared in black, not in the window's red.
  SetTextColour(colour::kLightGrey, colour::kBlack);
  // This also makes basePage both shown and active again.
  ClearPage(boxPage, basePage);
}

}  // namespace vel
