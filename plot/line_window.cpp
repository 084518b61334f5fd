#include "plot/line_window.h"

#include <cctype>
#include <cmath>
#include <string>

#include "core/number_text.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "plot/curve_attributes.h"

namespace vel {
namespace {

constexpr int kFrameColour = colour::kLightGrey;
constexpr int kTitleColour = colour::kYellow;
constexpr int kTextColour = colour::kLightGrey;

// A selected line's sample stands out in the other brightness of its colour.
int SampleColour(int colourNumber, bool selected) {
  return selected ? (colourNumber ^ 8) : colourNumber;
}

}  // namespace

std::vector<ListedLine> LinesInPanels(const Vel72k& program) {
  std::vector<ListedLine> listed;
  const int lines = std::min<int>(program.store.profileCount, kMaxLines);
  const int panels = std::min<int>(program.panels.panelTotal, kMaxLines);
  for (int line = 1; line <= lines; ++line) {
    for (int panel = 1; panel <= panels; ++panel) {
      if (program.panels.panelLines[panel][line] == 0) continue;
      listed.push_back({line, panel});
      break;
    }
  }
  return listed;
}

void PrintInColour(Vel72k& program, int row, int col, int fg, std::string_view text) {
  program.kit.SetTextColour(fg, ConsoleKit::kForegroundOnly);
  program.kit.PrintAt(row, col, text);
}

LineWindow::LineWindow(Vel72k& program)
    : program_(program),
      lines_(LinesInPanels(program)),
      geometry_(WindowFor(program.platform.screen.rows(), static_cast<int>(lines_.size()))) {
  const LineWindowGeometry& g = geometry_;
  // The window writes text only in cells wholly inside the kept pixels: the
  // titles' row down to the key prompt's, from the cursor's column to the
  // last column's count.
  const CellRect cells{LineWindowGeometry::kFirstRow - 1,
                       LineWindowGeometry::kFirstRow + g.rowsPerColumn, g.firstColumn - 1,
                       g.listColumn(g.columns) + 23};
  backing_ = std::make_unique<WindowBacking>(program.platform.screen, program.platform.files,
                                             g.left(), g.top(), g.right(), g.savedBottom(), cells);
  DrawFrame();
  DrawList();
}

void LineWindow::DrawFrame() {
  Screen& screen = program_.platform.screen;
  const LineWindowGeometry& g = geometry_;
  // The characters under the window go first, so none of the plot's text
  // can be read through it.
  for (int row = cells_.topRow; row <= cells_.bottomRow; ++row)
    program_.kit.PrintAt(row, cells_.leftCol,
                         std::string(cells_.rightCol - cells_.leftCol + 1, ' '));
  screen.fillBox(g.left(), g.top(), g.right(), g.bottom(), colour::kBlack);
  screen.box(g.left(), g.top(), g.right(), g.bottom(), kFrameColour);
  for (int k = 2; k <= g.columns; ++k)
    screen.line(g.separatorX(k), g.top(), g.separatorX(k), g.bottom(), kFrameColour);
}

void LineWindow::DrawList() {
  const LineWindowGeometry& g = geometry_;
  for (int k = 1; k <= g.columns; ++k) {
    if (g.positionAt(k, LineWindowGeometry::kFirstRow) > g.lineCount) break;
    PrintInColour(program_, LineWindowGeometry::kFirstRow - 1, g.listColumn(k), kTitleColour,
                  "Panel    Line    CMO");
  }
  for (int p = 1; p <= g.lineCount; ++p) DrawEntry(p, lines_[static_cast<size_t>(p - 1)]);
}

void LineWindow::DrawEntry(int position, const ListedLine& entry) {
  const LineWindowGeometry& g = geometry_;
  const int row = g.rowOf(position);
  const int col = g.listColumn(g.columnOf(position));
  const ProfileLine& line = program_.store.lines[entry.line];
  const bool selected = program_.panels.panelLines[entry.panel][entry.line] == 2;
  const Components plotted = program_.plot.plotComponents;
  PrintInColour(program_, row, col, kTextColour, FormatPicture(entry.panel, "###"));
  if (line.component != 'I' && plotted != Components::kInphase)
    DrawSample(entry.line, curve_component::kConductivity, col, 8 * row - 5, selected);
  if (line.component != 'Q' && plotted != Components::kConductivity)
    DrawSample(entry.line, curve_component::kInphase, col, 8 * row - 3, selected);
  PrintInColour(program_, row, col + 8, kTextColour, line.lineName);
  PrintInColour(program_, row, col + 17, kTextColour,
                std::string{line.component, line.mode, line.orientation});
}

void LineWindow::DrawSample(int line, int component, int col, int y, bool selected) {
  // The attributes the plot gives the curve, also for a line it skipped.
  SetCurveAttributes(program_, line, component);
  const auto c = static_cast<size_t>(component);
  const int curveColour = program_.curves.lineColour[static_cast<size_t>(line)][c];
  const float style = program_.curves.lineStyle[static_cast<size_t>(line)][c];
  program_.platform.screen.line(8 * col + 24, y, 8 * col + 48, y,
                                SampleColour(curveColour, selected), PatternBits(style));
}

void LineWindow::ShowTitle(std::string_view title, std::string_view hint) {
  program_.kit.ClearRow(1, 1);
  PrintInColour(program_, 1, 1, kTitleColour, title);
  PrintInColour(program_, 1, 1 + static_cast<int>(title.size()), kTextColour, hint);
}

void LineWindow::ShowKeyPrompt() {
  const LineWindowGeometry& g = geometry_;
  const double middle = (g.left() + g.right()) / 2.0;
  const int col = static_cast<int>(std::lround(middle / 8.0 - 8.0));
  PrintInColour(program_, LineWindowGeometry::kFirstRow + g.rowsPerColumn, col, kTextColour,
                " press any key ");
}

}  // namespace vel
