// The line operations' window: where it stands, what it lists, the cursor,
// and the plot under it kept in the screen files and put back.

#include <filesystem>

#include "plot/line_window.h"
#include "plot/line_window_geometry.h"
#include "plot/window_backing.h"
#include "tests/plot/line_operation_fixture.h"
#include "tests/support/param_cases.h"

namespace vel::testing {
namespace {

struct GeometryCase {
  int textRows, lines;
  int columns, rows, firstColumn, listed;
};

const GeometryCase kGeometries[] = {
    {60, 1, 1, 1, 50, 1},      {60, 55, 1, 55, 50, 55},  {60, 56, 2, 28, 20, 56},
    {60, 110, 2, 55, 20, 110}, {60, 111, 3, 37, 4, 111}, {43, 38, 1, 38, 50, 38},
    {43, 121, 3, 38, 4, 114},  {25, 20, 1, 20, 50, 20},  {25, 21, 2, 11, 20, 21},
    {25, 121, 3, 20, 4, 60},
};

TEST(LineWindowGeometry, ColumnsAndRowsByTextRowsAndLineCount) {
  for (const auto& c : kGeometries) {
    SCOPED_TRACE(std::to_string(c.textRows) + " rows, " + std::to_string(c.lines) + " lines");
    const LineWindowGeometry g = WindowFor(c.textRows, c.lines);
    EXPECT_EQ(g.columns, c.columns);
    EXPECT_EQ(g.rowsPerColumn, c.rows);
    EXPECT_EQ(g.firstColumn, c.firstColumn);
    EXPECT_EQ(g.lineCount, c.listed);
    // A column never runs into the bottom text row.
    EXPECT_LE(g.savedBottom(), 8 * c.textRows);
  }
}

TEST(LineWindowGeometry, PixelFrameSeparatorsAndPositions) {
  const LineWindowGeometry one = WindowFor(60, 3);
  EXPECT_EQ(one.left(), 373);
  EXPECT_EQ(one.right(), 585);
  EXPECT_EQ(one.bottom(), 52);
  const LineWindowGeometry three = WindowFor(60, 120);
  EXPECT_EQ(three.left(), 5);
  EXPECT_EQ(three.right(), 633);
  EXPECT_EQ(three.separatorX(2), 216);
  EXPECT_EQ(three.separatorX(3), 424);
  EXPECT_EQ(three.listColumn(3), 56);
  // 40 rows a column: position 41 is the second column's first row.
  EXPECT_EQ(three.columnOf(41), 2);
  EXPECT_EQ(three.rowOf(41), 4);
  EXPECT_EQ(three.positionAt(3, 5), 82);
}

class LineWindowTest : public LineOperationTest {};

TEST_F(LineWindowTest, ListsEveryPanelMemberWithPanelSamplesNameAndLetters) {
  AddLine("NORTH", Flat(0, 100, 50, 5));
  AddLine("EAST", Flat(0, 100, 50, 5), 'H', '2', 'Q');
  AddLine("NORTH", Flat(0, 100, 50, 5), 'V', '2');  // same name: panel 1
  EXPECT_FALSE(Operate(LineOperationMode::kStatus, ""));
  EXPECT_EQ(TextFrom(3, 50), "Panel    Line    CMO");
  EXPECT_EQ(TextFrom(4, 50), "  1     NORTH    BV1");
  EXPECT_EQ(TextFrom(5, 50), "  2     EAST     QH2");
  EXPECT_EQ(TextFrom(6, 50), "  1     NORTH    BV2");
  EXPECT_EQ(TextFrom(7, 52), " press any key");
  EXPECT_EQ(CellAt(3, 50).fg, colour::kYellow);
  EXPECT_EQ(CellAt(4, 58).fg, colour::kLightGrey);
  // The frame in colour 7 on a cleared window.
  EXPECT_EQ(Pixel(373, 12), colour::kLightGrey);
  EXPECT_EQ(Pixel(585, 40), colour::kLightGrey);
  EXPECT_EQ(Pixel(380, 40), colour::kBlack);
  // Samples in the curves' colours: conductivity at 8 row - 5, inphase 2 below.
  const auto& colours = program->settings.profileColours;
  EXPECT_EQ(Pixel(8 * 50 + 30, 8 * 4 - 5), colours[1]);
  EXPECT_EQ(Pixel(8 * 50 + 30, 8 * 4 - 3), colours[2]);
  EXPECT_EQ(Pixel(8 * 50 + 30, 8 * 5 - 5), colours[7]);      // conductivity H2
  EXPECT_EQ(Pixel(8 * 50 + 30, 8 * 5 - 3), colour::kBlack);  // a "Q" line has no inphase
}

TEST_F(LineWindowTest, SelectedLinesSampleInTheirOtherBrightness) {
  AddLines(2);
  Draw();
  program->panels.panelLines[2][2] = 2;
  EXPECT_FALSE(RunScript("", [&] { LineOperation(*program, LineOperationMode::kStatus); }));
  const auto& colours = program->settings.profileColours;
  EXPECT_EQ(Pixel(430, 8 * 4 - 5), colours[1]);
  EXPECT_EQ(Pixel(430, 8 * 5 - 5), colours[1] ^ 8);
}

TEST_F(LineWindowTest, LinesInNoPanelAreNotListed) {
  AddLine("A", Flat(0, 100, 50, 5));
  AddLine("B", Flat(0, 100, 50, 5), 'V', '1', 'I');
  s().plotComponents = Components::kConductivity;  // "I" lines take no panel
  EXPECT_FALSE(Operate(LineOperationMode::kStatus, ""));
  EXPECT_EQ(TextFrom(4, 50), "  1     A        BV1");
  EXPECT_EQ(TextFrom(5, 50), "   press any key");  // right below the one line
}

TEST_F(LineWindowTest, FiftySixLinesTakeTwoColumnsOfTwentyEight) {
  AddLines(56);
  EXPECT_FALSE(Operate(LineOperationMode::kStatus, ""));
  EXPECT_EQ(TextFrom(4, 20).substr(0, 20), "  1     L1       BV1");
  EXPECT_EQ(TextFrom(31, 20).substr(0, 20), " 28     L28      BV1");
  EXPECT_EQ(TextFrom(4, 46).substr(0, 20), " 29     L29      BV1");
  EXPECT_EQ(TextFrom(31, 46).substr(0, 20), " 56     L56      BV1");
  EXPECT_EQ(Pixel(208 + 160 - 24, 100), colour::kLightGrey);  // the separator
}

struct AdapterCase {
  const char* label;
  int mode;
  friend void PrintTo(const AdapterCase& c, std::ostream* os) { *os << c.label; }
};

class WindowRestoreTest : public LineOperationTest,
                          public ::testing::WithParamInterface<AdapterCase> {};

TEST_P(WindowRestoreTest, PlotComesBackPixelForPixelAndTheFilesGo) {
  Start(GetParam().mode);
  s().plotComponents = Components::kBoth;
  AddLines(30);
  Draw();
  // Row 1 holds the operations' prompts; everything below it comes back.
  const auto belowRowOne = [this] {
    const std::vector<uint8_t> all = Pixels();
    return std::vector<uint8_t>(all.begin() + 8 * host->screen().pixelWidth(), all.end());
  };
  const auto textBelowRowOne = [this] { return ScreenText().substr(ScreenText().find('\n')); };
  const std::vector<uint8_t> before = belowRowOne();
  const std::string textBefore = textBelowRowOne();
  for (const char* keys : {"Space", "Down Enter Esc"}) {
    SCOPED_TRACE(keys);
    const LineOperationMode mode =
        std::string(keys) == "Space" ? LineOperationMode::kStatus : LineOperationMode::kSelect;
    ASSERT_TRUE(RunScript(keys, [&] { LineOperation(*program, mode); }));
    EXPECT_EQ(belowRowOne(), before);
    EXPECT_EQ(textBelowRowOne(), textBefore);
    EXPECT_FALSE(dir.exists(kLeftScreenFile));
    EXPECT_FALSE(dir.exists(kRightScreenFile));
  }
}

INSTANTIATE_TEST_SUITE_P(Adapters, WindowRestoreTest,
                         ::testing::Values(AdapterCase{"VGA", screen_mode::kVga},
                                           AdapterCase{"EGA", screen_mode::kEga},
                                           AdapterCase{"CGA", screen_mode::kCga}),
                         ByLabel());

class WindowBackingTest : public LineOperationTest {
 protected:
  WindowBackingTest() {
    AddLines(3);
    Draw();
  }
};

TEST_F(WindowBackingTest, HalvesAreInTheScreenFilesWhileTheWindowIsOpen) {
  const std::vector<uint8_t> before = Pixels();
  {
    WindowBacking backing(host->screen(), host->platform().files, 373, 12, 585, 60,
                          CellRect{3, 7, 49, 73});
    ASSERT_TRUE(dir.exists(kLeftScreenFile));
    ASSERT_TRUE(dir.exists(kRightScreenFile));
    // Left: x 373-479, right 480-585, 49 rows each, after the header.
    const auto left = std::filesystem::file_size(dir.file(kLeftScreenFile));
    const auto right = std::filesystem::file_size(dir.file(kRightScreenFile));
    EXPECT_EQ(left - right, 49u * (107 - 106));
    host->screen().fillBox(0, 0, 639, 479, colour::kWhite);
  }
  EXPECT_FALSE(dir.exists(kLeftScreenFile));
  EXPECT_FALSE(dir.exists(kRightScreenFile));
  std::vector<uint8_t> after = Pixels();
  // Inside the kept rectangle the plot is back; outside it stays white.
  const int width = host->screen().pixelWidth();
  EXPECT_EQ(after[static_cast<size_t>(30 * width + 400)], before[30 * width + 400]);
  EXPECT_EQ(after[static_cast<size_t>(30 * width + 600)], colour::kWhite);
}

TEST_F(WindowBackingTest, AnotherRunsFileNeverComesBackOnThePlot) {
  // A second copy of the program in the folder writes the same names.
  const std::vector<uint8_t> before = Pixels();
  {
    WindowBacking backing(host->screen(), host->platform().files, 373, 12, 585, 60,
                          CellRect{3, 7, 49, 73});
    dir.write(kLeftScreenFile, std::string(8000, '\x0f'));
    std::filesystem::remove(dir.file(kRightScreenFile));
    host->screen().fillBox(373, 12, 585, 60, colour::kWhite);
  }
  EXPECT_EQ(Pixels(), before);
}

TEST_F(WindowBackingTest, UnwritableFolderStillRestoresFromMemory) {
  const std::vector<uint8_t> before = Pixels();
  std::filesystem::create_directory(dir.file(kLeftScreenFile));  // no file of that name can be made
  {
    WindowBacking backing(host->screen(), host->platform().files, 373, 12, 585, 60,
                          CellRect{3, 7, 49, 73});
    host->screen().fillBox(373, 12, 585, 60, colour::kWhite);
  }
  EXPECT_EQ(Pixels(), before);
  EXPECT_TRUE(std::filesystem::is_directory(dir.file(kLeftScreenFile)));
}

TEST_F(LineWindowTest, ScriptEndingInTheWindowLeavesNoScreenFile) {
  AddLines(2);
  EXPECT_FALSE(Operate(LineOperationMode::kStatus, ""));
  EXPECT_FALSE(dir.exists(kLeftScreenFile));
  EXPECT_FALSE(dir.exists(kRightScreenFile));
  EXPECT_EQ(TextFrom(3, 50), "Panel    Line    CMO");  // the screen of that moment stays
}

TEST_F(LineWindowTest, CursorMovesThroughColumnsAndBeepsAtTheEnds) {
  AddLines(57);  // two columns of 29, the second one short
  EXPECT_FALSE(Operate(LineOperationMode::kSelect, "Up Down Enter Up Up Enter"));
  // Up on the first row beeps; L2 is picked; Up reaches L1, the next Up
  // beeps again, and L1 is picked second.
  EXPECT_EQ(TonesOf(100), 2);
  EXPECT_EQ(host->speaker().tones().front(), (Tone{100, 4}));
  EXPECT_EQ(Text(4, 19, 19), "*");
  EXPECT_EQ(TextFrom(5, 41).substr(0, 3), "  1");
  EXPECT_EQ(TextFrom(4, 41).substr(0, 3), "  2");
}

TEST_F(LineWindowTest, CursorWrapsIntoTheNextColumnAndStopsAtTheLastLine) {
  AddLines(57);
  std::string keys;
  for (int i = 0; i < 29; ++i) keys += "Down ";  // row 32 of column 1 -> column 2's top
  keys += "Enter ";
  for (int i = 0; i < 30; ++i) keys += "Down ";  // past line 57
  keys += "Enter Enter";
  EXPECT_FALSE(Operate(LineOperationMode::kSelect, keys));
  EXPECT_EQ(TextFrom(4, 46).substr(0, 20), " 30     L30      BV1");
  EXPECT_EQ(TextFrom(4, 67).substr(0, 3), "  1");
  EXPECT_EQ(Text(31, 45, 45), "*");  // the last line, 57
  EXPECT_EQ(TextFrom(31, 67).substr(0, 3), "  2");
  EXPECT_EQ(TonesOf(1000), 3);
  EXPECT_EQ(TonesOf(200), 1);  // line 57 a second time
}

}  // namespace
}  // namespace vel::testing
