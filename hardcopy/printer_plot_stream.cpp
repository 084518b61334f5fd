/*
 * Turns a dot-matrix plot into printer control bytes and sends them to a sink in the order they
 * print. PlotWriter works out the layout once. For a panel, PanelFiller samples the curves into a
 * DotPanelContent, then each band of it is built, encoded and sent before the next is begun. The
 * set-up and the feeds that move paper leave the line spacing at 8, which the text lines and bands
 * after them rely on. A failed send or a stop request ends the run, and its status is handed up
 * unchanged.
 */
#include "hardcopy/printer_plot_stream.h"

#include <algorithm>

#include "core/number_text.h"
#include "hardcopy/printer_plot_bands.h"

namespace vel {
namespace {

constexpr char kEsc = 27;
constexpr char kCondensedOn = 15;
constexpr char kCondensedOff = 18;
constexpr int kMaxSlots = 4;

// ESC "A" n, put into effect at once by the IBM family's ESC "2".
std::string Spacing(int dots, char printerClass) {
  std::string bytes{kEsc, 'A', static_cast<char>(dots)};
  if (printerClass == 'I') bytes += std::string{kEsc, '2'};
  return bytes;
}

// The clamp must come before the cast: text wider than the plot gives a negative count, which
// would be a huge size_t. Such a line simply starts without indent.
std::string Blanks(long long count) {
  return std::string(static_cast<size_t>(std::clamp<long long>(count, 0, 255)), ' ');
}

// How many blanks put the title where its centring letter says.
long long TitleIndent(const PrinterPlotSettings& s, int columns, size_t length, float pitch) {
  const auto len = static_cast<float>(length);
  switch (PrinterPlotSettings::LetterOf(s.titleCentring)) {
    case 'A':
      // Centres over the plot instead of the paper columns. With width 8, left margin 1 and 40
      // characters at pitch 10, the text is 4 inches long, so (8 - 4) / 2 + 1 = 3 inches, or 30
      // blanks.
      return std::max<long long>(
          1, RoundHalfEven(pitch * ((s.width - len / pitch) / 2.0f + s.leftMargin)));
    case 'L':
      return 1;
    case 'R':
      // Leaves one column free at the right: 40 characters in 80 columns get 39 blanks.
      return columns - static_cast<long long>(length) - 1;
    default:
      return RoundHalfEven((static_cast<float>(columns) - len) / 2.0f);
  }
}

}  // namespace

// Feeds whole inches as lines of 72/72 inch and then the remainder as one shorter line. 150 dots
// give two lines of 72 and one of 6. A remainder of 1 is dropped, so 73 dots feed only 72. The
// closing Spacing(8) must stay last, or the next band would advance by the feed's spacing.
std::string FeedBytes(int dots, char printerClass) {
  std::string bytes;
  if (dots <= 1) return bytes;
  for (int i = 0; i < dots / 72; ++i) bytes += Spacing(72, printerClass) + '\n';
  const int rest = dots % 72;
  if (rest > 1) bytes += Spacing(rest, printerClass) + '\n';
  return bytes + Spacing(8, printerClass);
}

// ESC O turns off the printer's own skip at the page end, which would otherwise break the plot
// with a feed that the layout knows nothing of.
std::string SetUpBytes(char printerClass) {
  return std::string{kEsc, 'O'} + Spacing(8, printerClass);
}

std::string TitleBytes(const PrinterPlotSettings& s, char place) {
  std::string title = s.title;
  if (title.empty()) return {};
  // The cut to 130 keeps the title inside the 132 condensed columns. Titles of up to 70 characters
  // are placed in 80 columns, and longer ones are condensed whatever titleCondensed says.
  if (title.size() > 130) title.resize(130);
  const int columns = title.size() <= 70 ? 80 : 132;
  const bool condensed = columns == 132 || s.titleCondensed == "C";
  const float pitch = condensed ? 17.1f : 10.0f;
  std::string bytes(1, condensed ? kCondensedOn : kCondensedOff);
  if (place == 'B') bytes += '\n';
  bytes += Blanks(TitleIndent(s, columns, title.size(), pitch)) + title + "\r\n";
  if (place == 'T') bytes += '\n';
  return bytes + kCondensedOff;
}

// The names stand on a line of their own (one band's spacing) just above
// the panel; the gap after the panel gives those rows back.
std::string NamesLineBytes(const PrinterPlotSettings& s, const std::string& names) {
  if (names.size() < 2) return {};
  const auto length = static_cast<float>(names.size());
  // Condensed print has 17.1 characters to the inch. A text of 34 characters over a width of 8
  // inches with no margin gives 17.1 * (8 - 1.99) / 2, rounded to 51 blanks.
  const long long blanks =
      RoundHalfEven(17.1f * ((s.width - length / 17.1f) / 2.0f + s.leftMargin));
  // Fill ends each name with a comma and a blank, so the last two characters are cut off here.
  return std::string(1, kCondensedOn) + Blanks(blanks) + names.substr(0, names.size() - 2) +
         "\r\n" + kCondensedOff;
}

namespace {

bool LineIsUsed(const ProfileLine& line, const ScreenPlotSettings& plot) {
  const bool mode = plot.plotMode == DipoleMode::kBoth || line.mode == Letter(plot.plotMode);
  const bool orientation = plot.plotOrientations == Orientations::kBoth ||
                           line.orientation == Letter(plot.plotOrientations);
  return mode && orientation;
}

// A panel's curves, comment marks and name text; false when it has no
// member lines (it prints nothing then).
class PanelFiller {
 public:
  PanelFiller(const DotPlotSource& source, const DotPlotLayout& layout)
      : source_(source), layout_(layout) {}

  bool Fill(int panel, DotPanelContent& content, std::string& names);

 private:
  // False once a fifth curve is asked for.
  bool AddCurve(int line, CurveField field, DotPanelContent& content);

  const DotPlotSource& source_;
  const DotPlotLayout& layout_;
};

// Samples one component of one line into a new slot, scaled by that component's own maximum. The
// limit is tested before the slot is added, so a refused curve leaves the content untouched.
bool PanelFiller::AddCurve(int line, CurveField field, DotPanelContent& content) {
  if (content.slots.size() == kMaxSlots) return false;
  const ScreenPlotSettings& plot = source_.plot;
  const float maximum = field == CurveField::kConductivity ? plot.condMax : plot.inphaseMax;
  CurveSlot& slot = content.slots.emplace_back();
  std::vector<int> comments;
  sampleCurveColumns(source_.store, line, field, maximum, plot.lengthMin, plot.lengthMax, layout_.g,
                     slot, comments);
  // Each curve writes its comments from the list's first entry.
  if (content.comments.size() < comments.size()) content.comments.resize(comments.size());
  // A later curve overwrites the entries of an earlier one, and the list never shrinks: after
  // curves with 5 and 3 comments, the first 3 entries come from the second curve and the last 2
  // from the first.
  std::copy(comments.begin(), comments.end(), content.comments.begin());
  return true;
}

bool PanelFiller::Fill(int panel, DotPanelContent& content, std::string& names) {
  const ProfileStore& store = source_.store;
  const Components components = source_.plot.plotComponents;
  bool members = false;
  for (int l = 1; l <= store.profileCount; ++l) {
    if (source_.panels.panelLines[static_cast<size_t>(panel)][static_cast<size_t>(l)] < 1) continue;
    // Set before the mode and orientation test, so a panel whose lines are all filtered out still
    // prints its bands, just without curves.
    members = true;
    const ProfileLine& line = store.lines[static_cast<size_t>(l)];
    if (!LineIsUsed(line, source_.plot)) continue;
    const std::string name = line.lineName + "(" + line.mode + "), ";
    if (components != Components::kInphase && line.component != 'I') {
      // A full panel ends the whole loop, and lines with higher numbers are not looked at. The
      // curves already added are kept and the panel still prints.
      if (!AddCurve(l, CurveField::kConductivity, content)) break;
      names += name;
    }
    if (components != Components::kConductivity && line.component != 'Q') {
      if (!AddCurve(l, CurveField::kInphase, content)) break;
      if (components == Components::kInphase) names += name;
    }
  }
  return members;
}

class PlotWriter {
 public:
  PlotWriter(const DotPlotSource& source, const PrinterPlotSettings& settings, DotPrinterSink& sink)
      : source_(source),
        s_(settings),
        sink_(sink),
        layout_(PrepareDotPlotLayout(settings, source.plot)),
        printerClass_(settings.printerClass()) {
    // The band is sized once here and reused for the whole run, so Bands has to clear it after
    // each use.
    band_.Dimension(kBandColumns);
  }

  Status Write();

 private:
  Status Send(const std::string& bytes) { return bytes.empty() ? Status::Ok() : sink_.Send(bytes); }
  Status Panel(int panel);
  Status Bands(const DotPanelContent& content);

  const DotPlotSource& source_;
  const PrinterPlotSettings& s_;
  DotPrinterSink& sink_;
  DotPlotLayout layout_;
  char printerClass_;
  DotBand band_;
  std::string line_;
};

Status PlotWriter::Write() {
  std::string start = SetUpBytes(printerClass_);
  start += FeedBytes(DotPosition(s_.topMargin * 72.0f), printerClass_);
  if (s_.titlePosition == "T") start += TitleBytes(s_, 'T');
  if (Status sent = Send(start); !sent.ok()) return sent;
  for (int panel = 1; panel <= source_.panels.panelTotal && panel <= kMaxLines; ++panel)
    if (Status done = Panel(panel); !done.ok()) return done;
  return s_.titlePosition == "B" ? Send(TitleBytes(s_, 'B')) : Status::Ok();
}

Status PlotWriter::Panel(int panel) {
  DotPanelContent content;
  std::string names;
  if (!PanelFiller(source_, layout_).Fill(panel, content, names)) return Status::Ok();
  std::string namesLine;
  if (s_.lineNames == "Y") namesLine = NamesLineBytes(s_, names);
  if (Status sent = Send(namesLine); !sent.ok()) return sent;
  if (Status done = Bands(content); !done.ok()) return done;
  if (panel >= source_.panels.panelTotal) return Status::Ok();
  // The gap is shortened by the 8 dots the names line took, so panels with and without names keep
  // the same pitch. A gap that comes out negative sends no feed.
  int gap = DotPosition(s_.gap * 72.0f) - 14 - (namesLine.empty() ? 0 : 8);
  return gap < 0 ? Status::Ok() : Send(FeedBytes(gap, printerClass_));
}

Status PlotWriter::Bands(const DotPanelContent& content) {
  for (int top = 1; top <= layout_.g.panelRows; top += kBandPins) {
    if (sink_.StopAsked()) return Status::Fail(err::kAborted);
    BuildBand(layout_, content, top, band_);
    line_.clear();
    AppendBandLine(band_, layout_.g.lineLength, line_);
    band_.Clear();
    if (Status sent = Send(line_); !sent.ok()) return sent;
  }
  return Status::Ok();
}

}  // namespace

Status WriteDotMatrixPlot(const DotPlotSource& source, const PrinterPlotSettings& settings,
                          DotPrinterSink& sink) {
  return PlotWriter(source, settings, sink).Write();
}

}  // namespace vel
