// The printer stream of the dot-matrix plot: set-up and feeds per printer
// family, the title and names lines, a small plot byte for byte, and the
// rules of the run (curves per panel, the paper's edge, 13 sent as 15).

#include "hardcopy/printer_plot_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hardcopy/dot_matrix_band.h"
#include "hardcopy/printer_plot_bands.h"
#include "tests/hardcopy/printer_plot_fixture.h"

namespace vel {
namespace {

using testing::Point;
using testing::PrinterPlotData;
using testing::Readings;

std::string Esc(std::string_view rest) {
  return "\x1b" + std::string(rest);
}
std::string EscA(int dots) {
  return Esc("A") + static_cast<char>(dots);
}

// A bit-image line from eight picture rows ('#' a dot), column 1 first.
std::string BandLine(const std::vector<std::string>& rows) {
  const size_t count = rows.front().size();
  std::string line = Esc("L") + static_cast<char>(count % 256) + static_cast<char>(count / 256);
  for (size_t c = 0; c < count; ++c) {
    int byte = 0;
    for (size_t pin = 0; pin < 8; ++pin)
      if (rows[pin][c] == '#') byte |= 128 >> pin;
    line += static_cast<char>(byte == 13 ? 15 : byte);
  }
  return line + "\r\n";
}

TEST(PrinterStream, SetUpPerPrinterFamily) {
  EXPECT_EQ(SetUpBytes('E'), Esc("O") + EscA(8));
  EXPECT_EQ(SetUpBytes('I'), Esc("O") + EscA(8) + Esc("2"));
}

TEST(PrinterStream, FeedsInWholeInchesThenTheRestThenBackToABand) {
  const struct {
    int dots;
    std::string epson;
  } kCases[] = {
      {0, ""},
      {1, ""},
      {2, EscA(2) + "\n" + EscA(8)},
      {72, EscA(72) + "\n" + EscA(8)},
      {73, EscA(72) + "\n" + EscA(8)},
      {146, EscA(72) + "\n" + EscA(72) + "\n" + EscA(2) + "\n" + EscA(8)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.dots);
    EXPECT_EQ(FeedBytes(c.dots, 'E'), c.epson);
  }
  EXPECT_EQ(FeedBytes(74, 'I'),
            EscA(72) + Esc("2") + "\n" + EscA(2) + Esc("2") + "\n" + EscA(8) + Esc("2"));
}

TEST(PrinterStream, TitlesByLengthPlaceAndCentring) {
  PrinterPlotSettings s = MissingPrinterPlotSettings(1);
  s.width = 6, s.leftMargin = 1;
  const std::string ten = "Lake shore";
  const struct {
    const char* name;
    std::string title, centring, condensed;
    char place;
    std::string bytes;
  } kCases[] = {
      {"page", ten, "P", "N", 'T', "\x12" + std::string(35, ' ') + ten + "\r\n\n\x12"},
      {"left", ten, "L", "N", 'T', "\x12 " + ten + "\r\n\n\x12"},
      {"right", ten, "R", "N", 'T', "\x12" + std::string(69, ' ') + ten + "\r\n\n\x12"},
      // 10 per inch: 10 x ((6 - 1) / 2 + 1) = 35 blanks.
      {"axes", ten, "A", "N", 'T', "\x12" + std::string(35, ' ') + ten + "\r\n\n\x12"},
      // 17.1 per inch: 17.1 x ((6 - 10 / 17.1) / 2 + 1) = 63.4.
      {"axes condensed", ten, "A", "C", 'T', "\x0f" + std::string(63, ' ') + ten + "\r\n\n\x12"},
      {"bottom", ten, "L", "N", 'B', "\x12\n " + ten + "\r\n\x12"},
      {"71 characters", std::string(71, 'x'), "P", "N", 'T',
       "\x0f" + std::string(30, ' ') + std::string(71, 'x') + "\r\n\n\x12"},
      {"cut to 130", std::string(140, 'x'), "L", "N", 'T',
       "\x0f " + std::string(130, 'x') + "\r\n\n\x12"},
      {"none", "", "P", "N", 'T', ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    s.title = c.title, s.titleCentring = c.centring, s.titleCondensed = c.condensed;
    EXPECT_EQ(TitleBytes(s, c.place), c.bytes);
  }
}

TEST(PrinterStream, NamesLineIsCondensedAndCentredOnThePlot) {
  PrinterPlotSettings s = MissingPrinterPlotSettings(1);
  s.width = 6, s.leftMargin = 1;
  // 17.1 x ((6 - 14 / 17.1) / 2 + 1) = 61.4 blanks for the text of 14
  // characters; its final ", " goes.
  EXPECT_EQ(NamesLineBytes(s, "L1(V), L1(H), "),
            "\x0f" + std::string(61, ' ') + "L1(V), L1(H)\r\n\x12");
  EXPECT_EQ(NamesLineBytes(s, ""), "");
}

// One inch of paper, a plot 0.1 inch wide at the left edge, one panel of 8
// rows: conductivity 0..10 as 0.7 rows per mS/m, stations 0..10 as 1.2
// columns per metre.
class SmallPlot : public ::testing::Test {
 protected:
  SmallPlot() {
    ScreenPlotSettings& p = data.plot;
    p.lengthMin = 0, p.lengthMax = 10, p.lengthTicSmall = 5, p.lengthTicLarge = 5;
    p.condMin = 0, p.condMax = 10, p.condTicSmall = 20, p.condTicLarge = 20;
    p.plotComponents = Components::kConductivity;
    PrinterPlotSettings& s = data.settings;
    s.paperWidth = 1, s.width = 0.1f, s.leftMargin = 0;
    s.panelHeight = 7.0f / 72, s.gap = 0.5f, s.topMargin = 0.5f;
    s.axisUnit = "None";
    data.AddLine(1, "A", Readings(0, 10, 1, [](float) { return 5.0f; }));
  }
  PrinterPlotData data;
};

TEST_F(SmallPlot, TheWholeStreamByteForByte) {
  const std::string blank(51, '.');
  // Band 1: the side edges (columns 1 and 13), the curve on row 5, the axis
  // on row 8 with tics at stations 0, 5 and 10, and "mS/m" from column 7.
  const std::string band1 = BandLine({
      "#...........####...................................",
      "#...........#...#.....#............................",
      "#.....##.#..#........#..##.#.......................",
      "#.....#.#.#.####....#...#.#.#......................",
      "#############...#..#....#.#.#......................",
      "#.....#.#.#.#...#.#.....#.#.#......................",
      "#.....#.#.#.####........#.#.#......................",
      "#############......................................",
  });
  // Band 2: the labels "5" and "10" from row 10 (the "0" would start left
  // of the paper and is dropped).
  const std::string band2 = BandLine({
      "...................................................",
      "....######....###..................................",
      "....#...##...#...#.................................",
      "....####.#...#...#.................................",
      "........##...#...#.................................",
      "........##...#...#.................................",
      "....#...##...#...#.................................",
      ".....######...###..................................",
  });
  EXPECT_EQ(data.Stream(), Esc("O") + EscA(8) + EscA(36) + "\n" + EscA(8) + band1 + band2);
}

}  // namespace
}  // namespace vel

namespace vel {
namespace {

// The counts of the bit-image lines of a stream, in order.
std::vector<int> BandLengths(const std::string& stream) {
  std::vector<int> lengths;
  for (size_t at = stream.find("\x1bL"); at != std::string::npos; at = stream.find("\x1bL", at)) {
    const int count = static_cast<unsigned char>(stream[at + 2]) +
                      256 * static_cast<unsigned char>(stream[at + 3]);
    lengths.push_back(count);
    at += 4 + static_cast<size_t>(count);
  }
  return lengths;
}

// The stream with each bit-image line's data replaced by "[band]", so its
// control bytes and texts can be searched.
std::string Controls(const std::string& stream) {
  std::string out;
  size_t at = 0;
  for (size_t band = stream.find("\x1bL"); band != std::string::npos;
       band = stream.find("\x1bL", at)) {
    const size_t count = static_cast<unsigned char>(stream[band + 2]) +
                         256u * static_cast<unsigned char>(stream[band + 3]);
    out += stream.substr(at, band - at) + "[band]";
    at = band + 4 + count;
  }
  return out + stream.substr(at);
}

TEST(BandLine, AByteOf13IsSentAs15) {
  DotBand band(kBandColumns);
  for (int pin : {5, 6, 8}) band.SetDot(pin, 3);  // 8 + 4 + 1
  band.SetDot(1, 4);
  std::string line;
  AppendBandLine(band, 4, line);
  EXPECT_EQ(line, std::string("\x1bL\x04\x00\x00\x00\x0f\x80\r\n", 10));
}

class PlotRules : public ::testing::Test {
 protected:
  PlotRules() {
    ScreenPlotSettings& p = data.plot;
    p.lengthMin = 0, p.lengthMax = 100, p.lengthTicSmall = 10, p.lengthTicLarge = 50;
    p.condMin = 0, p.condMax = 50, p.condTicSmall = 5, p.condTicLarge = 10;
    p.inphaseMin = -10, p.inphaseMax = 10, p.inphaseTicSmall = 1, p.inphaseTicLarge = 5;
    data.settings.width = 4, data.settings.leftMargin = 1, data.settings.panelHeight = 1;
    data.settings.gap = 0.5f;
  }
  std::vector<DataPoint> Ramp(float slope) {
    return Readings(0, 100, 5, [slope](float s) { return 5 + slope * s / 100; });
  }
  PrinterPlotData data;
};

TEST_F(PlotRules, AFifthCurveEndsThePanelsLines) {
  data.settings.lineNames = "Y";
  data.AddLine(1, "A", Ramp(10));
  data.AddLine(1, "B", Ramp(20));
  const std::string four = data.Stream();
  data.AddLine(1, "C", Ramp(30));
  EXPECT_EQ(data.Stream(), four);
  EXPECT_NE(four.find("A(V), B(V)\r\n"), std::string::npos);
}

TEST_F(PlotRules, APaperNarrowerThanThePlotCutsItAtThePaperEdge) {
  data.settings.width = 8, data.settings.leftMargin = 0, data.settings.paperWidth = 6;
  data.AddLine(1, "A", Ramp(10));
  const DotPlotGeometry g = ComputeDotPlotGeometry(data.settings, data.plot);
  EXPECT_EQ(g.right, 720);
  EXPECT_EQ(g.lineLength, 720);
  for (int length : BandLengths(data.Stream())) EXPECT_EQ(length, 720);
}

TEST_F(PlotRules, PanelsAreSeparatedByTheGapLessTheBandsOverhang) {
  data.AddLine(1, "A", Ramp(10));
  data.AddLine(2, "B", Ramp(10));
  // 0.5 inch = 36 dots, less 14: one feed of 22 dots between the panels.
  const std::string gap = "[band]\r\n" + EscA(22) + "\n" + EscA(8) + "[band]";
  EXPECT_NE(Controls(data.Stream()).find(gap), std::string::npos);
  data.settings.lineNames = "Y";
  EXPECT_NE(Controls(data.Stream()).find("\r\n" + EscA(14) + "\n" + EscA(8) + "\x0f"),
            std::string::npos)
      << "with names the gap gives their eight rows back";
}

TEST_F(PlotRules, PanelsWithoutMembersPrintNothingAndExcludedLinesNoCurve) {
  data.settings.lineNames = "Y";
  data.AddLine(2, "H1", Ramp(10), 'H');
  data.plot.plotMode = DipoleMode::kVertical;
  data.panels.panelTotal = 3;  // panels 1 and 3 have no member
  const std::string controls = Controls(data.Stream());
  EXPECT_EQ(controls.find('\x0f'), std::string::npos) << "no names line for a panel of no names";
  EXPECT_EQ(controls.substr(0, controls.find("[band]")), SetUpBytes('E') + FeedBytes(104, 'E'))
      << "panel 1 takes no gap";
  EXPECT_NE(controls.find("[band]"), std::string::npos) << "the panel itself is printed";
}

}  // namespace
}  // namespace vel
