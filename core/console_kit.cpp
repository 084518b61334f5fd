/*
 * Draws the text-mode pieces that screens are built from: coloured, cut and centred text, blanked
 * rows, boxes, the menu frame, and one saved rectangle of characters. Printing goes through
 * PrintAt, which hands the text to PrintCut on the platform's screen. The box, frame and row
 * methods take no colours, so SetTextColour has to be called before them. The byte escapes are
 * code page 437 line-drawing characters.
 */
#include "core/console_kit.h"

#include <algorithm>

#include "core/number_text.h"
#include "core/screen_text.h"

namespace vel {
namespace {

// The left border is in column 2 and 76 inner columns follow, so the right border falls on 2 + 76
// + 1 = 79, which DrawScreenFrame also uses as a plain number.
constexpr int kFrameLeft = 2;
constexpr int kFrameInner = 76;  // columns 3-78

}  // namespace

void ConsoleKit::SetTextColour(int fg, int bg) {
  Screen& s = screen();
  // On a monochrome display a foreground-only call changes nothing, so the colours set before it
  // stay in force.
  if (bg == kForegroundOnly) {
    if (display_.colourDisplay == 1 && display_.screenMode > screen_mode::kCga) s.setForeground(fg);
    return;
  }
  if (display_.colourDisplay == 1) {
    // In monochrome only the order of the two numbers counts: 7 on 4 gives normal video, and the
    // swapped pair of a highlighted item, 0 on 7, gives reverse. Equal numbers also give reverse.
    s.setColour(fg, bg);
  } else if (fg > bg) {
    s.setColour(colour::kLightGrey, colour::kBlack);
  } else {
    s.setColour(colour::kBlack, colour::kLightGrey);
  }
}

void ConsoleKit::PrintAt(int row, int col, std::string_view text) {
  PrintCut(screen(), row, col, text);
}

int ConsoleKit::CentredColumn(size_t length) {
  // The length becomes a double before the subtraction, so a text over 80 characters gives a
  // negative half instead of wrapping round as unsigned; the maximum then lifts it to column 1.
  // For 10 characters the result is column 35.
  const double half = (80.0 - static_cast<double>(length)) / 2.0;
  return static_cast<int>(std::max<int64_t>(RoundHalfEven(half), 1));
}

void ConsoleKit::ShowCentred(std::string_view text, int row) {
  PrintAt(row, CentredColumn(text.size()), text);
}

void ConsoleKit::ClearRows(int firstRow, int lastRow) {
  const std::string blanks = Repeat(' ', kFrameInner);
  // The range is held to the screen, and a reversed range runs no pass at all.
  const int from = std::max(firstRow, 1), to = std::min(lastRow, screen().rows());
  for (int row = from; row <= to; ++row) PrintAt(row, 3, blanks);
}

void ConsoleKit::ClearRow(int row, int col) {
  PrintAt(row, 1, Repeat(' ', 79));
  if (row >= 1 && row <= screen().rows()) screen().locate(row, std::clamp(col, 1, 80));
}

void ConsoleKit::DrawSingleBox(int topRow, int leftCol, int bottomRow, int rightCol) {
  if (bottomRow < topRow || rightCol < leftCol) return;
  const int inner = rightCol - leftCol - 1;
  PrintAt(topRow, leftCol, "\xDA" + Repeat('\xC4', inner) + "\xBF");
  const std::string side = "\xB3" + Repeat(' ', inner) + "\xB3";
  for (int row = topRow + 1; row < bottomRow; ++row) PrintAt(row, leftCol, side);
  // A box of one row keeps its top edge, because a bottom edge would be printed over it.
  if (bottomRow > topRow) PrintAt(bottomRow, leftCol, "\xC0" + Repeat('\xC4', inner) + "\xD9");
}

void ConsoleKit::DrawScreenFrame(int d1, int d2, int d3, int s1, int s2, int s3) {
  PrintAt(1, kFrameLeft, "\xC9" + Repeat('\xCD', kFrameInner) + "\xBB");
  const std::string doubleRule = "\xCC" + Repeat('\xCD', kFrameInner) + "\xB9";
  const std::string singleRule = "\xC7" + Repeat('\xC4', kFrameInner) + "\xB6";
  for (int row = 2; row <= 24; ++row) {
    // A row given as both double and single gets the double rule. 0 matches no row, as the loop
    // starts at 2.
    if (row == d1 || row == d2 || row == d3) {
      PrintAt(row, kFrameLeft, doubleRule);
    } else if (row == s1 || row == s2 || row == s3) {
      PrintAt(row, kFrameLeft, singleRule);
    } else {
      // Only the two borders are printed here, so whatever stands between them stays;
      // OpenMenuScreen therefore clears the page first.
      PrintAt(row, kFrameLeft, "\xBA");
      PrintAt(row, 79, "\xBA");
    }
  }
  PrintAt(25, kFrameLeft, "\xC8" + Repeat('\xCD', kFrameInner) + "\xBC");
}

void ConsoleKit::OpenMenuScreen(int d1, int d2, int d3, int s1, int s2, int s3) {
  Screen& s = screen();
  if (s.mode() != screen_mode::kText) s.setMode(screen_mode::kText);
  s.setTextRows(25);
  s.setPages(0, 0);
  // The colours must be set before the clear, which uses them for the blank page.
  SetTextColour(colour::kLightGrey, colour::kBlack);
  s.clear();
  s.setCursorVisible(false);
  DrawScreenFrame(d1, d2, d3, s1, s2, s3);
}

void ConsoleKit::ShowAnswerPrompt(int row, int kind) {
  SetTextColour(colour::kLightGrey, colour::kGreen);
  ClearRows(row, row);
  SetTextColour(colour::kBlack, colour::kLightGrey);
  if (kind == 1) {
    PrintAt(row, 3, "  <<< Answer prompt >>>  ");
  } else {
    PrintAt(row, 24, "  Use arrow keys to select mode and <ENTER> to execute ");
  }
}

void ConsoleKit::ShowPaddedField(std::string_view text, int width, std::string_view middle,
                                 std::string_view tail, int row, int col) {
  // A negative width is raised to 0 before the cast, which would otherwise turn it into a huge
  // size. With width 3, "ABCDE" becomes "ABC" and "A" is padded to three characters.
  std::string field(text.substr(0, std::min(text.size(), static_cast<size_t>(std::max(width, 0)))));
  field.resize(static_cast<size_t>(std::max(width, 0)), ' ');
  field += middle;
  field += tail;
  PrintAt(row, col, field);
}

void ConsoleKit::SaveScreenBlock(int topRow, int bottomRow, int leftCol, int rightCol,
                                 bool restore) {
  if (!restore) {
    saved_ = SaveTextBlock(screen(), {topRow, bottomRow, leftCol, rightCol});
    return;
  }
  // Restoring uses the block's own position, not the corners passed in. With nothing saved, or
  // after an earlier restore, it does nothing.
  if (!saved_) return;
  RestoreTextBlock(screen(), *saved_, BlockColours::kNormal);
  saved_.reset();
}

void ConsoleKit::ClearPage(int pageToClear, int pageToShow) {
  Screen& s = screen();
  // Leaving on failure matters: the clear would otherwise wipe whichever page is still active.
  if (!s.setPages(pageToClear, pageToShow)) return;
  s.clear();
  s.setPages(pageToShow, pageToShow);
}

}  // namespace vel
