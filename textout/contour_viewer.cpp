#include "textout/contour_viewer.h"

#include <memory>
#include <vector>

#include "core/number_text.h"
#include "textout/contour_dialogues.h"
#include "textout/contour_options.h"

namespace vel {
namespace {

constexpr int kWindowTop = 3;
constexpr int kWindowBottom = 25;
constexpr int kWindowLeft = 17;
constexpr int kWindowRight = 63;
constexpr int kBarWidth = 44;  // the blanked title and hint rows
constexpr int kRowsPerPage = kViewerLastLineRow - kViewerFirstLineRow + 1;

std::string ColumnHeader(int components) {
  switch (components) {
    case 0:
      return "X          Y        Q/P";
    case 1:
      return "X          Y        I/P";
    default:
      return "X          Y        Q/P       I/P";
  }
}

class ContourFileViewer {
 public:
  ContourFileViewer(Vel72k& program, File& file)
      : kit_(program.kit), keyboard_(program.platform.keyboard), file_(file) {}

  // Pages through the file; the first read failure, if any.
  // A page that the file ends on ends the viewing at once; a scrolled-in
  // last line waits for the next Down like any other, so the end comes
  // when the user asks past it.
  Status Run() {
    if (Status st = FillPage(); !st.ok()) return st;
    bool ended = file_.atEnd();
    while (!ended) {
      const std::string key = keyboard_.read();
      if (IsEsc(key)) return Status::Ok();
      if (!IsExtended(key)) continue;
      const int scanCode = ScanCode(key);
      Status st;
      if (scanCode == scan::kPgDn) {
        BlankLines();
        st = FillPage();
        ended = file_.atEnd();
      } else if (scanCode == scan::kDown) {
        if (file_.atEnd())
          ended = true;
        else
          st = ScrollOneLine();
      }
      if (!st.ok()) return st;
    }
    ShowEndOfFile();
    return Status::Ok();
  }

 private:
  void PrintLine(int row, const std::string& line) {
    kit_.PrintAt(row, kViewerTextCol, line.substr(0, kViewerTextWidth));
  }

  void BlankRow(int row) { kit_.PrintAt(row, kViewerTextCol, std::string(kViewerTextWidth, ' ')); }

  void BlankLines() {
    for (int row = kViewerFirstLineRow; row <= kViewerLastLineRow; ++row) BlankRow(row);
    shown_.clear();
  }

  // Fills the rows from the top of the page until it is full or the file
  // ends.
  Status FillPage() {
    while (static_cast<int>(shown_.size()) < kRowsPerPage && !file_.atEnd()) {
      std::string line;
      if (Status st = file_.readLine(line); !st.ok()) return st;
      PrintLine(kViewerFirstLineRow + static_cast<int>(shown_.size()), line);
      shown_.push_back(line);
    }
    return Status::Ok();
  }

  Status ScrollOneLine() {
    std::string line;
    if (Status st = file_.readLine(line); !st.ok()) return st;
    if (static_cast<int>(shown_.size()) == kRowsPerPage) shown_.erase(shown_.begin());
    shown_.push_back(line);
    for (int i = 0; i < static_cast<int>(shown_.size()); ++i) {
      BlankRow(kViewerFirstLineRow + i);
      PrintLine(kViewerFirstLineRow + i, shown_[static_cast<size_t>(i)]);
    }
    return Status::Ok();
  }

  void ShowEndOfFile() {
    kit_.SetTextColour(colour::kBlue, colour::kLightGrey);
    kit_.PrintAt(24, kViewerTextCol, std::string(kBarWidth, ' '));
    kit_.ShowCentred("End of file, any key to continue", 24);
    keyboard_.read();
    kit_.SetTextColour(colour::kLightGrey, colour::kBlack);
  }

  ConsoleKit& kit_;
  Keyboard& keyboard_;
  File& file_;
  std::vector<std::string> shown_;  // the lines on the page, top first
};

void DrawWindow(ConsoleKit& kit, const std::string& fileName, int records, int components) {
  kit.SetTextColour(colour::kBlack, colour::kLightGrey);
  kit.DrawSingleBox(kWindowTop, kWindowLeft, kWindowBottom, kWindowRight);
  kit.SetTextColour(colour::kBlue, colour::kLightGrey);
  for (int row : {4, 5, 24}) kit.PrintAt(row, kViewerTextCol, std::string(kBarWidth, ' '));
  kit.ShowCentred(
      "File " + fileName + "     " + NumberText(static_cast<float>(records)) + " data points", 4);
  kit.PrintAt(5, 25, ColumnHeader(components));
  kit.ShowCentred(std::string("<PgDn> or ") + '\x19' + " scroll, <Esc> exit", 24);
  kit.SetTextColour(colour::kBlack, colour::kLightGrey);
}

}  // namespace

void ShowContourFile(Vel72k& program, const std::string& fileName, int records, int components) {
  ConsoleKit& kit = program.kit;
  kit.SaveScreenBlock(kWindowTop, kWindowBottom, kWindowLeft, kWindowRight, false);
  DrawWindow(kit, fileName, records, components);
  Status shown;
  auto opened = program.platform.files.open(fileName, OpenMode::kInput);
  if (opened.ok()) {
    shown = ContourFileViewer(program, **opened).Run();
    (*opened)->close();
  } else {
    shown = opened.status();
  }
  kit.SaveScreenBlock(kWindowTop, kWindowBottom, kWindowLeft, kWindowRight, true);
  if (!shown.ok()) ShowContourFileError(program, shown);
}

}  // namespace vel
