#pragma once
// The console kit: the prompts, menus, one-line editors and message windows
// every screen of both programs is made of, so all screens look and behave
// alike. Rows and columns are 1-based; colours are the 16 text colours, +16
// blinks. Every colour goes through SetTextColour, which maps it to normal or
// reverse video on a monochrome display.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/screen_block.h"
#include "core/tones.h"
#include "platform/platform.h"

namespace vel {

/// The display settings the kit reads (owned by the program's settings).
struct DisplaySettings {
  int screenMode = 12;    // 12 VGA, 9 EGA, 2 CGA, 0 none
  int colourDisplay = 1;  // 1 colour, 0 monochrome
};

/// A menu of one or two columns: items 1 to perColumn stand in the first
/// column from firstRow down, the next perColumn in the second (secondCol 0:
/// none). labels[item] is the text of an item (index 0 unused).
struct MenuGrid {
  int firstRow = 1;
  int firstCol = 1;
  int secondCol = 0;
  int perColumn = 1;
  const std::vector<std::string>* labels = nullptr;
  int fg = colour::kLightGrey;  // an item's colours; the highlight swaps them
  int bg = colour::kBlack;
};

/// The highlighted item of a menu and where it stands.
struct MenuHighlight {
  int item = 1;
  int row = 0;
  int col = 0;
  /// The first item of the grid.
  static MenuHighlight First(const MenuGrid& grid) { return {1, grid.firstRow, grid.firstCol}; }
};

/// What a menu's own key handler did with a key (see ConsoleKit::RunMenu).
enum class MenuKey { kPass, kTaken, kLeave };

class ConsoleKit {
 public:
  ConsoleKit(Platform& platform, const DisplaySettings& display)
      : p_(platform), display_(display) {}

  /// The background that tells SetTextColour to set the foreground only.
  static constexpr int kForegroundOnly = 99;
  /// The plain beep of the classic BEEP statement: 800 Hz for a quarter second.

  Platform& platform() { return p_; }
  Screen& screen() { return p_.screen; }

  /// fg on bg in colour; normal (7 on 0) when fg > bg, else reverse (0 on 7)
  /// in monochrome. bg 99 sets the foreground only, and only in colour with a
  /// graphics mode above CGA.
  void SetTextColour(int fg, int bg);
  /// Prints text centred on 80 columns at `row`; a text longer than the row
  /// starts at column 1 and is cut at the row end.
  void ShowCentred(std::string_view text, int row);
  /// The column ShowCentred starts a text of `length` characters at.
  static int CentredColumn(size_t length);
  /// Blanks columns 3-78 of each row in the current colours.
  void ClearRows(int firstRow, int lastRow);
  /// Blanks columns 1-79 of `row`, then puts the cursor at (row, col).
  void ClearRow(int row, int col);
  /// A single-line box in the current colours with its inside blanked;
  /// nothing when the corners are the wrong way round.
  void DrawSingleBox(int topRow, int leftCol, int bottomRow, int rightCol);
  /// The double frame of a menu screen in columns 2-79, rows 1-25, with
  /// double separators on rows d1-d3 and single ones on s1-s3 (0 = none).
  void DrawScreenFrame(int d1, int d2, int d3, int s1, int s2, int s3);
  /// Readies the text screen of a menu: 25 rows on page 0, cleared in 7 on
  /// 0, the cursor hidden, then the frame as DrawScreenFrame draws it.
  void OpenMenuScreen(int d1, int d2, int d3, int s1, int s2, int s3);
  /// Kind 1: "  <<< Answer prompt >>>  "; any other kind: the arrow-key hint.
  void ShowAnswerPrompt(int row, int kind);
  /// Waits for a key and discards it (an extended key only its first byte).
  void WaitForKey();
  /// Waits for one key byte (see Keyboard::readByte).
  std::string ReadKey();
  /// The answer of a one-key question: the key upper-cased, or 0 for an
  /// extended key (taken whole, so its scan code is never read as a letter).
  char ReadAnswerKey();
  /// One-line editor at the cursor with a blinking "_" mark. Ends on Enter,
  /// on Esc (result "\x1b"), on an extended key (extKey = its scan code,
  /// result empty) or when maxLen characters are typed; the field is then
  /// blanked, the cursor put at its start and the result printed there.
  /// maxLen below 1 counts as 1. Characters past column 80 are kept but not
  /// shown.
  std::string EditTextLine(int maxLen, int fg, int bg, int& extKey);
  /// The same editor setting only the foreground, with a steady mark,
  /// starting one column right of the cursor (for graphics screens).
  std::string EditTextLineFg(int maxLen, int fg, int& extKey);
  /// Moves the highlight of a one- or two-column menu (secondCol 0: one) by
  /// the scan code `key`, wrapping at the ends, and redraws the old item in
  /// fg on bg and the new one in bg on fg; labels[item] is the text of item
  /// (index 0 unused, a missing label prints nothing). perColumn below 1
  /// does nothing; Left and Right do nothing in a one-column menu.
  void MoveMenuHighlight(int key, int& item, int& row, int& col, int perColumn, int firstRow,
                         int firstCol, int secondCol, const std::vector<std::string>& labels,
                         int fg, int bg);
  /// Moves the highlight by the scan code `key` as MoveMenuHighlight does.
  void MoveHighlight(const MenuGrid& grid, MenuHighlight& at, int key);
  /// Prints the highlighted item in bg on fg, then sets fg on bg again.
  void ShowHighlight(const MenuGrid& grid, const MenuHighlight& at);
  /// Reads keys until Enter and answers the highlighted item. Each key goes
  /// first to onKey, when given: kTaken ends its handling, kLeave ends the
  /// menu (answer 0), kPass leaves it to the menu, where the arrow keys move
  /// the highlight (onMoved is then told the new item) and other keys do
  /// nothing.
  int RunMenu(const MenuGrid& grid, MenuHighlight& at,
              const std::function<MenuKey(const std::string&)>& onKey = {},
              const std::function<void(int)>& onMoved = {});
  /// Splits "a,b" at its first comma: first = a, pair = b; pair = "N" when
  /// rejected (no comma, or it is first or last; with requireAscending, a
  /// not below b), with a beep and a message on messageRow when it is 1-25.
  void SplitValuePair(std::string& pair, std::string& first, int messageRow, bool requireAscending);
  /// The split alone, without a message: false for no comma, or one that
  /// is first or last.
  static bool SplitAtComma(std::string& pair, std::string& first);
  /// The logger's variant (no ascending check, its own message).
  void SplitValuePair(std::string& pair, std::string& first, int messageRow);
  /// Adds "." + ext when the file name has no dot; a final dot is removed
  /// (no extension wanted); otherwise the name stays. Dots in folder names
  /// do not count.
  static void AddDefaultExtension(std::string& name, std::string_view ext);
  /// Asks on rows 20-21 for a file to create (kind 'S' .DAT, 'G' .XYZ, any
  /// other no extension). name is empty after Esc (action then unchanged);
  /// action 'A' append or 'O' overwrite (files of 3 bytes or less are
  /// overwritten without asking). The file is opened for append to learn
  /// its length, so it exists afterwards. A failure to open it comes back as
  /// its code, with name set, for the caller's messages.
  Status AskNewFileName(std::string& name, char kind, char& action);
  /// Asks on row 20: 'A' (also Enter), 'S' or 'G'.
  char AskContourFormat();
  /// At (row, col): text cut or padded to width, then middle and tail.
  void ShowPaddedField(std::string_view text, int width, std::string_view middle,
                       std::string_view tail, int row, int col);
  /// Saves the characters of a rectangle (the part on the screen), or, with
  /// restore, prints the saved ones back in 7 on 0 and forgets them. One
  /// block at a time; colours are not saved.
  void SaveScreenBlock(int topRow, int bottomRow, int leftCol, int rightCol, bool restore);
  /// White-on-red window with one or two lines over rows topRow to
  /// topRow + lineCount + 4 and columns leftCol to 80 - leftCol: beeps,
  /// waits for a key, then puts the characters under it back in 7 on 0.
  void ShowMessageBox(int lineCount, std::string_view line1, std::string_view line2, int leftCol,
                      int topRow);
  /// The logger's window drawn on boxPage over a copy of basePage, which is
  /// shown again afterwards. Without two distinct valid pages it works like
  /// ShowMessageBox on the active page.
  void ShowMessageBoxPaged(int lineCount, int basePage, int boxPage, std::string_view line1,
                           std::string_view line2, int leftCol, int topRow);
  /// Clears pageToClear while pageToShow is shown, then makes pageToShow
  /// active too; nothing when the pages are out of range.
  void ClearPage(int pageToClear, int pageToShow);
  /// Prints text at (row, col), cut at the row end; nothing off the screen.
  void PrintAt(int row, int col, std::string_view text);
  void Beep(double hz, double ticks) { p_.speaker.tone(hz, ticks); }
  void Beep(SpeakerTone t) { Sound(p_.speaker, t); }
  void PlainBeep() { Beep(tone::kPlain); }

 private:
  std::string RunEditor(int maxLen, int fg, int bg, bool blink, int startOffset, int& extKey);
  // A whole key, so an extended key leaves no scan byte behind.
  void WaitForWholeKey();
  void RejectPair(std::string& pair, int messageRow, std::string_view message);
  void DrawMessageWindow(int lineCount, std::string_view line1, std::string_view line2, int leftCol,
                         int topRow);

  Platform& p_;
  const DisplaySettings& display_;
  std::optional<TextBlock> saved_;
};

}  // namespace vel
