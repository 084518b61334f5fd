#include "core/console_kit.h"

#include <algorithm>

#include "core/held_scratch_file.h"
#include "core/number_text.h"

namespace vel {
namespace {

constexpr int kFrameLeft = 2;
constexpr int kFrameInner = 76;  // columns 3-78

constexpr const char* kCommaMessage =
    "BAD INPUT! Type two values separated by comma, any key to continue...";
constexpr const char* kLoggerCommaMessage =
    "BAD INPUT !  Type two values separated by comma, any key to continue...";
constexpr const char* kAscendingMessage =
    "BAD INPUT! First value has to be smaller, any key to continue...";

char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperAscii(std::string text) {
  for (char& c : text) c = UpperAscii(c);
  return text;
}

std::string Repeat(char c, int count) {
  return std::string(static_cast<size_t>(std::max(count, 0)), c);
}

}  // namespace

void ConsoleKit::SetTextColour(int fg, int bg) {
  Screen& s = screen();
  if (bg == kForegroundOnly) {
    if (display_.colourDisplay == 1 && display_.screenMode > screen_mode::kCga) s.setForeground(fg);
    return;
  }
  if (display_.colourDisplay == 1) {
    s.setColour(fg, bg);
  } else if (fg > bg) {
    s.setColour(7, 0);
  } else {
    s.setColour(0, 7);
  }
}

void ConsoleKit::PrintAt(int row, int col, std::string_view text) {
  Screen& s = screen();
  if (row < 1 || row > s.rows()) return;
  if (col < 1) {
    const size_t skip = static_cast<size_t>(1 - col);
    text = skip < text.size() ? text.substr(skip) : std::string_view{};
    col = 1;
  }
  const int room = s.columns() - col + 1;
  if (room <= 0) return;
  // Cut at the row end: kit texts never run on into the next row.
  if (text.size() > static_cast<size_t>(room)) text = text.substr(0, static_cast<size_t>(room));
  s.locate(row, col);
  s.print(text);
}

int ConsoleKit::CentredColumn(size_t length) {
  const double half = (80.0 - static_cast<double>(length)) / 2.0;
  return static_cast<int>(std::max<int64_t>(RoundHalfEven(half), 1));
}

void ConsoleKit::ShowCentred(std::string_view text, int row) {
  PrintAt(row, CentredColumn(text.size()), text);
}

void ConsoleKit::ClearRows(int firstRow, int lastRow) {
  const std::string blanks = Repeat(' ', kFrameInner);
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
  if (bottomRow > topRow) PrintAt(bottomRow, leftCol, "\xC0" + Repeat('\xC4', inner) + "\xD9");
}

void ConsoleKit::DrawScreenFrame(int d1, int d2, int d3, int s1, int s2, int s3) {
  PrintAt(1, kFrameLeft, "\xC9" + Repeat('\xCD', kFrameInner) + "\xBB");
  const std::string doubleRule = "\xCC" + Repeat('\xCD', kFrameInner) + "\xB9";
  const std::string singleRule = "\xC7" + Repeat('\xC4', kFrameInner) + "\xB6";
  for (int row = 2; row <= 24; ++row) {
    if (row == d1 || row == d2 || row == d3) {
      PrintAt(row, kFrameLeft, doubleRule);
    } else if (row == s1 || row == s2 || row == s3) {
      PrintAt(row, kFrameLeft, singleRule);
    } else {
      PrintAt(row, kFrameLeft, "\xBA");
      PrintAt(row, 79, "\xBA");
    }
  }
  PrintAt(25, kFrameLeft, "\xC8" + Repeat('\xCD', kFrameInner) + "\xBC");
}

void ConsoleKit::ShowAnswerPrompt(int row, int kind) {
  SetTextColour(7, 2);
  ClearRows(row, row);
  SetTextColour(0, 7);
  if (kind == 1) {
    PrintAt(row, 3, "  <<< Answer prompt >>>  ");
  } else {
    PrintAt(row, 24, "  Use arrow keys to select mode and <ENTER> to execute ");
  }
}

void ConsoleKit::WaitForKey() {
  p_.keyboard.readByte();
}

std::string ConsoleKit::ReadKey() {
  return std::string(1, p_.keyboard.readByte());
}

void ConsoleKit::WaitForWholeKey() {
  p_.keyboard.read();
}

char ConsoleKit::ReadAnswerKey() {
  const std::string key = p_.keyboard.read();
  // An extended key is no answer; taking it whole keeps its scan code from
  // being read as a letter (71 Home is "G", 83 Delete is "S").
  if (key.size() != 1) return '\0';
  return UpperAscii(key[0]);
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
    SetTextColour(blink ? fg + 16 : fg, bg);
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
    const auto code = static_cast<unsigned char>(c);
    if (c == keys::kEnter) break;
    if (c == keys::kEsc) {
      text = keys::kEscText;
      break;
    }
    if (c == keys::kBackspace) {
      if (col > start) {
        --col;
        showMark(col);
        PrintAt(row, col + 1, " ");
        text.pop_back();
      } else {
        Beep(60, 1);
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

  PrintAt(row, start, Repeat(' ', maxLen));
  s.locate(row, std::clamp(start, 1, s.columns()));
  if (extKey != 0) return "";
  PrintAt(row, start, text);
  return text;
}

void ConsoleKit::MoveMenuHighlight(int key, int& item, int& row, int& col, int perColumn,
                                   int firstRow, int firstCol, int secondCol,
                                   const std::vector<std::string>& labels, int fg, int bg) {
  if (perColumn < 1) return;
  const bool twoColumns = secondCol != 0;
  const int lastRow = firstRow + perColumn - 1;
  const bool inSecond = twoColumns && col == secondCol;
  const int oldItem = item, oldRow = row, oldCol = col;

  switch (key) {
    case scan::kUp:
      if (row - 1 < firstRow) {
        row = lastRow;
        if (!twoColumns) {
          item = perColumn;
        } else if (inSecond) {
          col = firstCol;
          item = perColumn;
        } else {
          col = secondCol;
          item = 2 * perColumn;
        }
      } else {
        --row;
        --item;
      }
      break;
    case scan::kDown:
      if (row + 1 > lastRow) {
        row = firstRow;
        if (!twoColumns) {
          item = 1;
        } else if (inSecond) {
          col = firstCol;
          item = 1;
        } else {
          col = secondCol;
          item = perColumn + 1;
        }
      } else {
        ++row;
        ++item;
      }
      break;
    case scan::kLeft:
      if (!twoColumns) return;
      if (inSecond) {
        col = firstCol;
        item -= perColumn;
      } else if (row <= firstRow) {
        row = lastRow;
        col = secondCol;
        item = 2 * perColumn;
      } else {
        --row;
        col = secondCol;
        item += perColumn - 1;
      }
      break;
    case scan::kRight:
      if (!twoColumns) return;
      if (!inSecond) {
        col = secondCol;
        item += perColumn;
      } else if (row >= lastRow) {
        row = firstRow;
        col = firstCol;
        item = 1;
      } else {
        ++row;
        col = firstCol;
        item -= perColumn - 1;
      }
      break;
    default:
      break;
  }

  auto label = [&labels](int index) -> std::string_view {
    if (index < 1 || static_cast<size_t>(index) >= labels.size()) return {};
    return labels[static_cast<size_t>(index)];
  };
  SetTextColour(fg, bg);
  PrintAt(oldRow, oldCol, label(oldItem));
  SetTextColour(bg, fg);
  PrintAt(row, col, label(item));
  SetTextColour(fg, bg);
}

bool ConsoleKit::SplitAtComma(std::string& pair, std::string& first) {
  const size_t comma = pair.find(',');
  if (comma == std::string::npos || comma == 0 || comma + 1 >= pair.size()) return false;
  first = pair.substr(0, comma);
  pair = pair.substr(comma + 1);
  return true;
}

void ConsoleKit::RejectPair(std::string& pair, int messageRow, std::string_view message) {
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
  if (requireAscending && !(LeadingNumber(first) < LeadingNumber(pair)))
    RejectPair(pair, messageRow, kAscendingMessage);
}

void ConsoleKit::SplitValuePair(std::string& pair, std::string& first, int messageRow) {
  if (!SplitAtComma(pair, first)) RejectPair(pair, messageRow, kLoggerCommaMessage);
}

void ConsoleKit::AddDefaultExtension(std::string& name, std::string_view ext) {
  // Only the last part of a path counts: a dot in a folder name is no
  // extension of the file.
  const size_t nameStart = name.find_last_of("\\/:");
  const size_t dot = name.rfind('.');
  const bool hasDot =
      dot != std::string::npos && (nameStart == std::string::npos || dot > nameStart);
  if (!hasDot) {
    name += '.';
    name += ext;
  } else if (dot + 1 == name.size()) {
    name.pop_back();
  }
}

Status ConsoleKit::AskNewFileName(std::string& name, char kind, char& action) {
  for (;;) {
    ClearRows(20, 21);
    std::string_view ext;
    if (kind == 'S') {
      ext = "DAT";
      ShowCentred("Unless otherwise specified the default extension name is .DAT", 20);
    } else if (kind == 'G') {
      ext = "XYZ";
      ShowCentred("Unless otherwise specified the default extension name is .XYZ", 20);
    }
    SetTextColour(15, 0);
    ShowCentred("Enter name for file to be created (<Esc> to exit) :", 21);
    int extKey = 0;
    do {
      name = EditTextLine(12, 15, 0, extKey);
    } while (extKey != 0);
    name = UpperAscii(name);

    if (IsEsc(name)) {
      ClearRows(20, 21);
      name.clear();
      return Status::Ok();
    }
    if (name.empty()) {
      Beep(100, 0.5);
      continue;
    }
    if (!ext.empty()) AddDefaultExtension(name, ext);
    // A running copy's points live there.
    if (IsHeldScratchFile(p_.files.hostPath(name))) {
      ShowMessageBox(2, name + " holds the entered data,", "choose another name for the file", 14,
                     15);
      continue;
    }

    Result<std::unique_ptr<File>> opened = p_.files.open(name, OpenMode::kAppend);
    if (!opened.ok()) return opened.status();
    Result<int64_t> length = (*opened)->length();
    (*opened)->close();
    if (!length.ok()) return length.status();

    if (*length > 3) {
      Beep(200, 2);
      Beep(260, 3);
      SetTextColour(15, 0);
      ClearRows(20, 21);
      ShowCentred("**** This file already exist on the disk ****", 20);
      ShowCentred("(A)ppend, (O)verwrite or (C)hange (default is C):", 21);
      const char answer = ReadAnswerKey();
      SetTextColour(7, 0);
      if (answer != 'A' && answer != 'O') continue;
      action = answer;
    } else {
      action = 'O';
    }
    ClearRows(20, 21);
    return Status::Ok();
  }
}

char ConsoleKit::AskContourFormat() {
  ClearRows(19, 20);
  char format = 0;
  while (format == 0) {
    ShowCentred("(A)SCII generic XYZ file, (S)urfer, (G)eosoft format (default is A):", 20);
    const char key = ReadAnswerKey();
    if (key == 'G' || key == 'S' || key == 'A') {
      format = key;
    } else if (key == keys::kEnter) {
      format = 'A';
    } else {
      Beep(100, 0.5);
    }
  }
  ClearRows(19, 20);
  return format;
}

void ConsoleKit::ShowPaddedField(std::string_view text, int width, std::string_view middle,
                                 std::string_view tail, int row, int col) {
  std::string field(text.substr(0, std::min(text.size(), static_cast<size_t>(std::max(width, 0)))));
  field.resize(static_cast<size_t>(std::max(width, 0)), ' ');
  field += middle;
  field += tail;
  PrintAt(row, col, field);
}

ConsoleKit::SavedBlock ConsoleKit::SaveCells(int topRow, int bottomRow, int leftCol,
                                             int rightCol) const {
  const Screen& s = p_.screen;
  SavedBlock block;
  block.topRow = std::max(topRow, 1);
  block.bottomRow = std::min(bottomRow, s.rows());
  block.leftCol = std::max(leftCol, 1);
  block.rightCol = std::min(rightCol, s.columns());
  block.valid = true;
  for (int row = block.topRow; row <= block.bottomRow; ++row)
    for (int col = block.leftCol; col <= block.rightCol; ++col)
      block.chars.push_back(s.cellAt(row, col).ch);
  return block;
}

void ConsoleKit::RestoreCells(const SavedBlock& block) {
  SetTextColour(7, 0);
  const int width = block.rightCol - block.leftCol + 1;
  if (width <= 0) return;
  size_t next = 0;
  for (int row = block.topRow; row <= block.bottomRow; ++row) {
    std::string text;
    for (int i = 0; i < width; ++i) {
      const char c = static_cast<char>(block.chars[next++]);
      // Print takes CR and LF as line ends, so their glyphs come back as
      // blanks rather than moving the cursor off the block.
      text += (c == '\r' || c == '\n') ? ' ' : c;
    }
    PrintAt(row, block.leftCol, text);
  }
}

void ConsoleKit::SaveScreenBlock(int topRow, int bottomRow, int leftCol, int rightCol,
                                 bool restore) {
  if (!restore) {
    saved_ = SaveCells(topRow, bottomRow, leftCol, rightCol);
    return;
  }
  if (!saved_.valid) return;
  RestoreCells(saved_);
  saved_ = {};
}

void ConsoleKit::DrawMessageWindow(int lineCount, std::string_view line1, std::string_view line2,
                                   int leftCol, int topRow) {
  SetTextColour(7, 4);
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
  lineCount = std::max(lineCount, 1);
  Beep(120, 2);
  Beep(100, 2);
  const int bottomRow = topRow + lineCount + 4;
  const int rightCol = 80 - leftCol;
  const SavedBlock under = SaveCells(topRow, bottomRow, leftCol, rightCol);
  DrawMessageWindow(lineCount, line1, line2, leftCol, topRow);
  WaitForWholeKey();
  SetTextColour(7, 0);
  DrawSingleBox(topRow, leftCol, bottomRow, rightCol);
  RestoreCells(under);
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
  Beep(120, 2);
  Beep(100, 2);
  s.copyPage(basePage, boxPage);
  s.setPages(boxPage, boxPage);
  DrawMessageWindow(lineCount, line1, line2, leftCol, topRow);
  WaitForWholeKey();
  // The page is cleared in black, not in the window's red.
  SetTextColour(7, 0);
  ClearPage(boxPage, basePage);
}

void ConsoleKit::ClearPage(int pageToClear, int pageToShow) {
  Screen& s = screen();
  if (!s.setPages(pageToClear, pageToShow)) return;
  s.clear();
  s.setPages(pageToShow, pageToShow);
}

}  // namespace vel
