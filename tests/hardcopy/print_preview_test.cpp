// The print preview: decoding printer streams onto a page, the PNG of the
// page, and the whole plot of the sample survey decoded back into dots
// that stand where the plot's formulas put them.

#include "hardcopy/print_preview.h"

#include <gtest/gtest.h>

#include <string>

#include "hardcopy/printer_plot_bands.h"
#include "hardcopy/printer_plot_stream.h"
#include "platform/support/png_image.h"
#include "plot/panel_assignment.h"
#include "shell/vel72k.h"
#include "tests/plot/sample_survey.h"
#include "tests/support/program_fixture.h"

namespace vel {
namespace {

std::string Graphics(std::string_view bytes) {
  return "\x1bL" + std::string(1, static_cast<char>(bytes.size())) + std::string(1, '\0') +
         std::string(bytes);
}

TEST(PrinterStreamDecoder, BitImagesStandAtTheHeadWithTheTopPinHighest) {
  const PreviewPage page =
      DecodePrinterStream("\r\n" + Graphics(std::string("\x80\x01\x00\xff", 4)) + "\r\n", 960, 'E');
  // The default spacing is 12 dots; the band starts on row 13.
  EXPECT_TRUE(page.DotAt(13, 1));
  EXPECT_TRUE(page.DotAt(20, 2));
  EXPECT_FALSE(page.DotAt(13, 2));
  for (int row = 13; row <= 20; ++row) EXPECT_TRUE(page.DotAt(row, 4)) << row;
  EXPECT_FALSE(page.DotAt(13, 3));
  EXPECT_EQ(page.LastUsedRow(), 20);
  EXPECT_EQ(page.rows(), kPreviewPageRows);
  EXPECT_EQ(page.columns(), 960);
}

TEST(PrinterStreamDecoder, LineSpacingTakesEffectAsEachPrinterFamilyDoes) {
  const std::string stream =
      "\x1b"
      "A\x14\n" +
      Graphics("\x80");
  EXPECT_TRUE(DecodePrinterStream(stream, 960, 'E').DotAt(21, 1));
  // The IBM family keeps 1/6 inch until ESC "2" puts the new spacing in force.
  EXPECT_TRUE(DecodePrinterStream(stream, 960, 'I').DotAt(13, 1));
  EXPECT_TRUE(DecodePrinterStream("\x1b"
                                  "A\x14\x1b"
                                  "2\n" +
                                      Graphics("\x80"),
                                  960, 'I')
                  .DotAt(21, 1));
}

TEST(PrinterStreamDecoder, TextsAreKeptWithTheirPlaceAndPitch) {
  const PreviewPage page = DecodePrinterStream(
      "\x12   Title\r\n\n\x0f" + std::string(10, ' ') + "A(V), B(H)\r\x12", 960, 'E');
  ASSERT_EQ(page.texts.size(), 2u);
  EXPECT_EQ(page.texts[0].text, "Title");
  EXPECT_EQ(page.texts[0].row, 1);
  EXPECT_EQ(page.texts[0].column, 37);  // 3 characters of 12 dots
  EXPECT_FALSE(page.texts[0].condensed);
  EXPECT_EQ(page.texts[1].text, "A(V), B(H)");
  EXPECT_EQ(page.texts[1].row, 25);
  EXPECT_EQ(page.texts[1].column, 71);  // 10 characters of 120 / 17.1 dots
  EXPECT_TRUE(page.texts[1].condensed);
}

TEST(PrinterStreamDecoder, CutStreamsAndEndlessFeedsStayWithinThePage) {
  const struct {
    const char* name;
    std::string bytes;
  } kCases[] = {
      {"cut graphics", std::string("\x1bL\xff\x7f\x01\x02", 6)},
      {"cut count", "\x1bL\x05"},
      {"cut escape", "\x1b"},
      {"cut spacing",
       "\x1b"
       "A"},
      {"endless feeds", std::string(100000, '\n') + Graphics("\xff")},
      {"endless form feeds", std::string(1000, '\f') + Graphics("\xff")},
      {"past the right edge", std::string(200, 'x') + Graphics(std::string(200, '\xff'))},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const PreviewPage page = DecodePrinterStream(c.bytes, 240, 'E');
    EXPECT_LE(page.rows(), kPreviewMaxRows);
    EXPECT_LE(page.LastUsedRow(), page.rows());
  }
}

class PreviewFiles : public testing::HostFixture {};

TEST_F(PreviewFiles, ThePngShowsTheDotsAtOneHundredTwentyPixelsPerInch) {
  PreviewPage page(240, 72);
  page.SetDot(1, 1);
  page.SetDot(72, 240);
  ASSERT_TRUE(WritePreviewPng(page, dir.file("page.png")));
  std::vector<uint32_t> rgb;
  int width = 0, height = 0;
  ASSERT_TRUE(ReadPngRgb(dir.file("page.png"), rgb, width, height));
  EXPECT_EQ(width, 240);
  EXPECT_EQ(height, 120);
  EXPECT_EQ(rgb[0], 0x000000u);
  EXPECT_EQ(rgb[1], 0xFFFFFFu);
  EXPECT_EQ(rgb.back(), 0x000000u);
  EXPECT_FALSE(WritePreviewPng(page, dir.file("no/such/folder/page.png")));
}

// The sample survey 7 inches wide with a left margin of half an inch and a
// box round each panel.
class SamplePlot : public testing::Vel72kFixture {
 protected:
  void SetUp() override {
    StartProgram();
    ASSERT_TRUE(program->store.OpenScratch(dir.str()).ok());
    testing::BuildSampleSurvey(*program);
    AssignPanels(*program);
    settings = MissingPrinterPlotSettings(program->panels.panelCount);
    settings.width = 7, settings.leftMargin = 0.5f;
    settings.panelBox = "Y";
    settings.axisLevel = program->plot.condMin;
    StringSink sink;
    ASSERT_TRUE(
        WriteDotMatrixPlot({program->store, program->plot, program->panels}, settings, sink).ok());
    stream = sink.bytes();
  }

  // The page row of row `row` of panel `panel` (1-based): 104 dots of top
  // margin, then 56 rows (seven bands) per panel and no gap feed, since
  // the gap of 4.6 dots is less than the bands' overhang.
  static int PageRow(int panel, int row) { return 104 + (panel - 1) * 56 + row; }

  PrinterPlotSettings settings;
  std::string stream;
};

TEST_F(SamplePlot, FramesCurvesAndLabelsStandWhereTheFormulasPutThem) {
  const ScreenPlotSettings& plot = program->plot;
  const DotPlotLayout layout = PrepareDotPlotLayout(settings, plot);
  ASSERT_EQ(program->panels.panelCount, 10);
  ASSERT_EQ(layout.g.left, 61);
  ASSERT_EQ(layout.g.right, 901);
  ASSERT_EQ(layout.g.bottomRow, 47);  // 7.1 / 110 x 10 inches of 72 dots, + 1
  ASSERT_EQ(layout.g.panelRows, 55);  // the labels below the axis need 8 rows more
  const PreviewPage page = DecodePrinterStream(stream, 960, 'E');
  for (int panel : {1, 10}) {
    SCOPED_TRACE(panel);
    for (int row : {1, 20, 47}) {
      EXPECT_TRUE(page.DotAt(PageRow(panel, row), 61)) << "left edge, row " << row;
      EXPECT_TRUE(page.DotAt(PageRow(panel, row), 901)) << "right edge, row " << row;
    }
    EXPECT_FALSE(page.DotAt(PageRow(panel, 48), 61)) << "the edge ends at the bottom row";
    for (int column : {62, 500, 900}) {
      EXPECT_TRUE(page.DotAt(PageRow(panel, 1), column)) << "box top " << column;
      EXPECT_TRUE(page.DotAt(PageRow(panel, 47), column)) << "axis " << column;
    }
    // The label "100" under its tic at column 61 + 100 x 4.2 = 481: the
    // "1" starts at 481 - 9, its top dot in cell column 3, on row 49.
    EXPECT_TRUE(page.DotAt(PageRow(panel, 49), 475));
    EXPECT_TRUE(page.DotAt(PageRow(panel, 55), 474)) << "the foot of the 1";
    EXPECT_FALSE(page.DotAt(PageRow(panel, 49), 474));
  }
  // Line 1's conductivity at station 100 (column 481).
  DataPoint point;
  const ProfileLine& line = program->store.lines[1];
  for (int i = line.firstPoint; i <= line.lastPoint; ++i) {
    ASSERT_TRUE(program->store.FetchPoint(i, point).ok());
    if (point.station == 100) break;
  }
  ASSERT_EQ(point.station, 100);
  const int row = DotPlotGeometry::RowOf(point.conductivity, plot.condMax, layout.g.sC);
  EXPECT_TRUE(page.DotAt(PageRow(1, row), 481)) << "conductivity " << point.conductivity;
  EXPECT_TRUE(page.texts.empty());
}

}  // namespace
}  // namespace vel
