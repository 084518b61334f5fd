/*
 * Reads keys and runs the one-line editor behind EditTextLine and EditTextLineFg. RunEditor starts
 * from the cursor position, so the caller must place the cursor first; it echoes each character,
 * then blanks the field and reports the ending through the text and extKey.
 */
#include "core/console_kit.h"

#include <algorithm>

#include "core/screen_text.h"

namespace vel {

void ConsoleKit::WaitForKey() {
  p_.keyboard.readByte();
}

std::string ConsoleKit::ReadKey() {
  return std::string(1, p_.keyboard.readByte());
}

void ConsoleKit::WaitForWholeKey() {
  p_.keyboard.read();
}

std::string ConsoleKit::EditTextLine(int maxLen, int fg, int bg, int& extKey) {
  return RunEditor(maxLen, fg, bg, true, 0, extKey);
}

std::string ConsoleKit::EditTextLineFg(int maxLen, int fg, int& extKey) {
  return RunEditor(maxLen, fg, kForegroundOnly, false, 1, extKey);
}

std::string ConsoleKit::RunEditor(int maxLen, int fg, int bg, bool blink, int startOffset,
                                  int& extKey) {
  Screen& s = screen();
  maxLen = std::max(maxLen, 1);
  const int row = s.cursorRow();
  const int start = s.cursorCol() + startOffset;
  int col = start;
  std::string text;

  auto showMark = [&](int at) {
    // Only the mark blinks; the plain colours are set again for the characters typed next.
    SetTextColour(blink ? fg + colour::kBlink : fg, bg);
    PrintAt(row, at, "_");
    SetTextColour(fg, bg);
  };

  showMark(col);
  extKey = 0;
  for (;;) {
    const std::string key = p_.keyboard.read();
    if (IsExtended(key)) {
      extKey = ScanCode(key);
      break;
    }
    if (key.size() != 1) continue;
    const char c = key[0];
    // As a signed char, a letter above 127 could be negative and be dropped below as a control.
    const auto code = static_cast<unsigned char>(c);
    if (c == keys::kEnter) break;
    if (c == keys::kEsc) {
      text = keys::kEscText;
      break;
    }
    if (c == keys::kBackspace) {
      // col - start equals the text length, so this test also keeps pop_back off an empty string.
      // With start 10 and "AB" typed, the mark moves from 12 to 11 and the blank wipes column 12.
      if (col > start) {
        --col;
        showMark(col);
        PrintAt(row, col + 1, " ");
        text.pop_back();
      } else {
        Beep(tone::kLowRefusal);
      }
      continue;
    }
    // Characters of code page 437 beyond ASCII are typed too (letters such
    // as "é" in file names); controls and Delete are not.
    if (code < 32 || code == 127) continue;
    text += c;
    PrintAt(row, col, std::string_view(&c, 1));
    ++col;
    // The field is full: finish without putting a mark past its end.
    if (static_cast<int>(text.size()) >= maxLen) break;
    showMark(col);
  }

  // Text and mark never pass maxLen columns, so this many blanks remove both.
  PrintAt(row, start, Repeat(' ', maxLen));
  s.locate(row, std::clamp(start, 1, s.columns()));
  if (extKey != 0) return "";
  PrintAt(row, start, text);
  return text;
}

}  // namespace vel
