#include "platform/frontend/term/term_renderer.h"

#include <algorithm>

#include "platform/frontend/term/sixel_encoder.h"
#include "platform/frontend/term/term_graphics_cells.h"
#include "platform/support/cp437.h"

namespace vel {
namespace {

constexpr int kColumns = 80;
constexpr int kMinimumGraphicsRows = 25;

// PC colour order (blue first) to ANSI order (red first).
constexpr int kAnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string Sgr(const TermCell& cell) {
  const int fg = cell.fg & 15;
  const int bg = cell.bg & 15;
  std::string out = "\x1b[0";
  if (cell.blink) out += ";5";
  out += ';' + std::to_string((fg < 8 ? 30 : 90) + kAnsiOrder[fg & 7]);
  out += ';' + std::to_string((bg < 8 ? 40 : 100) + kAnsiOrder[bg & 7]);
  out += 'm';
  return out;
}

std::string MoveTo(int row, int col) {  // 1-based
  return "\x1b[" + std::to_string(row) + ';' + std::to_string(col) + 'H';
}

std::vector<TermCell> TextCells(const TermScreenView& view) {
  std::vector<TermCell> out(size_t(view.rows) * kColumns);
  for (size_t i = 0; i < out.size() && i < view.cells.size(); ++i) {
    const Cell& c = view.cells[i];
    out[i] = {TerminalGlyph(c.ch), uint8_t(c.fg & 15), uint8_t(c.bg & 7), (c.fg & 16) != 0};
  }
  return out;
}

// Splits the message into lines of at most `width` characters at blanks.
std::vector<std::string> WrapWords(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (!line.empty() && int(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  for (auto& l : lines) l = l.substr(0, size_t(std::max(width, 1)));
  return lines;
}

}  // namespace

char32_t TerminalGlyph(uint8_t cp437) {
  const char32_t cp = Cp437ToUnicode(cp437);
  // Code 0 is a blank cell; anything that would still be a control (C0,
  // DEL, C1) is shown as a visible substitute rather than sent.
  if (cp == 0) return U' ';
  if (cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp < 0xa0)) return U'\uFFFD';
  return cp;
}

std::string TermRenderer::EnterSequence() {
  return "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[0m\x1b[2J";
}

std::string TermRenderer::LeaveSequence() {
  return "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
}

void TermRenderer::setSixel(bool sixel) {
  if (sixel != sixel_) valid_ = false;
  sixel_ = sixel;
}

std::string TermRenderer::render(const TermScreenView& view, TermSize size) {
  const bool graphics = view.mode != screen_mode::kText;
  // Text needs all its rows; a graphics screen is scaled to the rows there
  // are, down to the classic 25.
  const int neededRows = graphics ? std::min(view.rows, kMinimumGraphicsRows) : view.rows;
  if (size.columns < kColumns || size.rows < neededRows) {
    if (showingMessage_ && size == lastSize_ && view.rows == lastRows_) return {};
    lastSize_ = size;
    lastRows_ = view.rows;
    return renderTooSmall(size, neededRows);
  }
  std::string out;
  if (!valid_ || showingMessage_ || size != lastSize_ || view.mode != lastMode_ ||
      view.rows != lastRows_) {
    out = "\x1b[0m\x1b[2J";
    valid_ = false;
    lastCursor_.clear();
  }
  showingMessage_ = false;
  lastSize_ = size;
  lastMode_ = view.mode;
  lastRows_ = view.rows;

  if (graphics && sixel_) {
    out += renderSixel(view);
  } else {
    out += renderCells(graphics ? GraphicsCells(view, std::min(size.rows, view.rows))
                                : TextCells(view));
  }
  valid_ = true;
  out += renderCursor(view, !out.empty());
  return out;
}

std::string TermRenderer::renderCells(const std::vector<TermCell>& cells) {
  std::string out;
  const bool full = !valid_ || lastCells_.size() != cells.size();
  int nextRow = -1;
  int nextCol = -1;
  const TermCell* attributes = nullptr;  // the colours the terminal now has
  for (size_t i = 0; i < cells.size(); ++i) {
    if (!full && cells[i] == lastCells_[i]) continue;
    const int row = int(i) / kColumns;
    const int col = int(i) % kColumns;
    if (row != nextRow || col != nextCol) out += MoveTo(row + 1, col + 1);
    const TermCell& cell = cells[i];
    if (attributes == nullptr || attributes->fg != cell.fg || attributes->bg != cell.bg ||
        attributes->blink != cell.blink) {
      out += Sgr(cell);
      attributes = &cells[i];
    }
    AppendUtf8(out, cell.glyph);
    nextRow = row;
    nextCol = col + 1;
  }
  lastCells_ = cells;
  return out;
}

std::string TermRenderer::renderSixel(const TermScreenView& view) {
  const bool same = valid_ && lastPixels_.size() == view.pixels.size() &&
                    std::equal(lastPixels_.begin(), lastPixels_.end(), view.pixels.begin());
  if (same) return {};
  lastPixels_.assign(view.pixels.begin(), view.pixels.end());
  lastCells_.clear();
  // The 640 x 200 mode has tall pixels on its monitor; doubling its rows
  // keeps the picture's shape.
  const int rowRepeat = view.pixelHeight <= 200 ? 2 : 1;
  return MoveTo(1, 1) +
         EncodeSixel(view.pixels, view.pixelWidth, view.pixelHeight, view.paletteRgb, rowRepeat);
}

std::string TermRenderer::renderCursor(const TermScreenView& view, bool force) {
  const bool show = view.cursorVisible && view.mode == screen_mode::kText;
  const std::string cursor =
      show ? MoveTo(view.cursorRow, view.cursorCol) + "\x1b[?25h" : std::string("\x1b[?25l");
  if (!force && cursor == lastCursor_) return {};
  lastCursor_ = cursor;
  return cursor;
}

std::string TermRenderer::renderTooSmall(TermSize size, int neededRows) {
  showingMessage_ = true;
  valid_ = false;
  lastCursor_.clear();
  const std::string message = "Please enlarge the terminal to at least 80 x " +
                              std::to_string(neededRows) + " (now " + std::to_string(size.columns) +
                              " x " + std::to_string(size.rows) + ")";
  const auto lines = WrapWords(message, size.columns);
  std::string out = "\x1b[0m\x1b[2J\x1b[?25l";
  const int top = std::max(1, (size.rows - int(lines.size())) / 2 + 1);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int col = std::max(1, (size.columns - int(lines[i].size())) / 2 + 1);
    out += MoveTo(top + int(i), col) + lines[i];
  }
  return out;
}

}  // namespace vel
