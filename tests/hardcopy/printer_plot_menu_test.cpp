// The printer plot menu on the headless platform: its screen, the item
// dialogues and their checks, the settings file at entry and exit, and the
// print run to LPT1 with its failures, Esc and the preview.

#include "hardcopy/printer_plot_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "hardcopy/printer_plot_run.h"
#include "hardcopy/printer_plot_stream.h"
#include "platform/posix/command_target.h"
#include "platform/support/png_image.h"
#include "plot/panel_assignment.h"
#include "tests/plot/sample_survey.h"
#include "tests/support/program_fixture.h"

namespace vel::testing {
namespace {

// The keys that move the highlight from item `from` to item `to` and choose it.
std::string Pick(int from, int to) {
  std::string keys;
  // Items 1 to 10 fill the left column and 11 to 20 the right, so (item - 1) / 10 is the column
  // and (item - 1) % 10 the row. From 9 to 13 the column changes from 0 to 1 and the row from 8 to
  // 2, which gives Right, six times Up, then Enter. At most one of the two loops runs.
  const int fromColumn = (from - 1) / 10, toColumn = (to - 1) / 10;
  if (toColumn != fromColumn) keys += toColumn > fromColumn ? "Right " : "Left ";
  for (int row = (from - 1) % 10; row < (to - 1) % 10; ++row) keys += "Down ";
  for (int row = (from - 1) % 10; row > (to - 1) % 10; --row) keys += "Up ";
  return keys + "Enter ";
}

// Each test works on the sample survey in a fresh directory. The settings file in that directory
// outlives a single run of the menu, so a second Menu() call in a test starts from what the first
// one saved.
class PrinterMenuTest : public Vel72kFixture {
 protected:
  // SetUp has already started a program without printers, so a test that needs one calls this
  // again. The running program's scratch file is closed before StartProgram replaces the program
  // and a new scratch file is opened in the same directory.
  void Start(std::array<std::string, 2> lpt = {}) {
    if (program) program->store.CloseAndDeleteScratch();
    HeadlessConfig config;
    config.lpt = std::move(lpt);
    StartProgram(config);
    ASSERT_TRUE(program->store.OpenScratch(dir.str()).ok());
    BuildSampleSurvey(*program);
    AssignPanels(*program);
  }
  void SetUp() override { Start(); }
  void TearDown() override { program->store.CloseAndDeleteScratch(); }

  // Runs the menu; false when the keys ran out while it waited.
  bool Menu(const std::string& keys) {
    // Cleared so that the answer of an earlier run in the same test cannot pass for this one's.
    result = 0;
    return RunScript(keys, [&] { printerPlotMenu(*program, result); });
  }
  // Reads the file rather than the menu's memory, so it shows only what was really written. The
  // panel count has to be the program's own, because a file read for another count has its panel
  // sizes and margins derived afresh.
  PrinterPlotSettings Saved() const {
    return ReadPrinterPlotSettings(host->files(), program->panels.panelCount);
  }
  // The bytes the print run should produce for these settings, made straight from the program's
  // data without the menu or a printer.
  std::string StreamOf(const PrinterPlotSettings& settings) const {
    StringSink sink;
    EXPECT_TRUE(
        WriteDotMatrixPlot({program->store, program->plot, program->panels}, settings, sink).ok());
    return sink.bytes();
  }

  int result = 0;
};

TEST_F(PrinterMenuTest, WithoutASettingsFileTheMenuShowsTheClassicPage) {
  // With no keys the menu draws itself and then waits in vain, so false is the expected answer.
  // The height of 7.1 is split into 11 parts for each of 10 panels, ten for the panel and one for
  // the gap: 7.1 / 110 = .06454545 and ten times that is .6454545.
  EXPECT_FALSE(Menu(""));
  EXPECT_EQ(Row(2),
            " ║                  ***  VEL72KRT   Printer Plot Menu  ***                    ║");
  EXPECT_EQ(Row(6),
            " ║   Number of data points   : 933     │   Conductivity : 10.3815 , 50.45723  ║");
  const std::vector<std::string> items = {
      " ║    GO TO PLOT                               Title            :             ║",
      " ║    Width of plot     : 8                    Title position   : T / P / N   ║",
      " ║    Height of plot    : 7.1                  Line names       :             ║",
      " ║    Height of panel   : .6454545             Labels position  : O           ║",
      " ║    Height of gap     : 6.454545E-02         Horiz. axis unit : metres      ║",
      " ║    Left margin       : 0                    Panel box        : N           ║",
      " ║    Top  margin       : 1.45                 Menu units       : inches      ║",
      " ║    Horiz. axis level : 10.3815              Printer          : Epson / 8   ║",
      " ║    Comments          : None                 RETURN TO MAIN MENU            ║",
      " ║    RETURN TO SCREEN PLOT                    End program                    ║",
  };
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Row(10 + i), items[static_cast<size_t>(i)]);
  EXPECT_EQ(CellAt(10, 7).bg, colour::kLightGrey) << "item 1 is highlighted";
  // The 40 tone sounds when an item opens its dialogue, and none has been opened yet.
  EXPECT_EQ(TonesOf(40), 0);
}

TEST_F(PrinterMenuTest, TheExitItemsWriteTheFileAndAnswerTheirResult) {
  const struct {
    int item;
    int result;
  } kCases[] = {{10, 6}, {19, 1}, {20, 2}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.item);
    // The file of the previous case would otherwise satisfy the check that this exit wrote one.
    std::remove(dir.file("PRNT72K.INI").c_str());
    EXPECT_TRUE(Menu(Pick(1, c.item)));
    EXPECT_EQ(result, c.result);
    EXPECT_TRUE(dir.exists("PRNT72K.INI"));
  }
}

TEST_F(PrinterMenuTest, AnswersAreKeptInTheFileForTheNextEntry) {
  // After a dialogue the highlight stays on its item, so each Pick starts from the item answered
  // last. Items 9, 13, 14, 15 and 16 beep and item 10, which leaves the menu, does not: five
  // tones.
  EXPECT_TRUE(Menu(Pick(1, 9) + "Y " + Pick(9, 13) + "Y " + Pick(13, 14) + "I " + Pick(14, 15) +
                   "F " + Pick(15, 16) + "N " + Pick(16, 10)));
  EXPECT_EQ(TonesOf(40), 5) << "each item with a dialogue beeps";
  const PrinterPlotSettings s = Saved();
  EXPECT_EQ(s.commentMarks, "Y");
  EXPECT_EQ(s.lineNames, "Y");
  EXPECT_EQ(s.labelsPosition, "I");
  EXPECT_EQ(s.axisUnit, "feet");
  EXPECT_EQ(s.panelBox, "N");
  // The second entry has only the file to go by. Item 9 stands in the ninth row of the list, which
  // is screen row 18.
  EXPECT_FALSE(Menu(""));
  EXPECT_EQ(Row(18),
            " ║    Comments          : Mark                 RETURN TO MAIN MENU            ║");
}

TEST_F(PrinterMenuTest, TheAxisUnitKeyIsTakenAsTyped) {
  // The case of the letter matters for M alone: "m" stays the short form while "M" gives the full
  // word, but "k" and "K" are both km. An unknown letter gives None. The Enter case follows that
  // one, so its "m" is a default and not the unit left in the file.
  const struct {
    const char* key;
    const char* unit;
  } kCases[] = {{"m", "m"},     {"M", "metres"}, {"k", "km"},   {"K", "km"},
                {"Y", "yards"}, {"i", "mi"},     {"x", "None"}, {"Enter", "m"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(Menu(Pick(1, 15) + c.key + " " + Pick(15, 10)));
    EXPECT_EQ(Saved().axisUnit, c.unit);
  }
}

TEST_F(PrinterMenuTest, AWidthPastThePaperIsRefusedWithTheMaximum) {
  // The script ends at the refusal, which leaves the message on the screen for the checks below.
  EXPECT_FALSE(Menu(Pick(1, 2) + "\"9\" Enter"));
  EXPECT_EQ(TonesOf(40), 1) << "the item's beep";
  EXPECT_EQ(TonesOf(150), 1);
  EXPECT_TRUE(ScreenHas("MAXIMUM WIDTH OF THE PAPER FOR SELECTED PRINTER IS 8 INCHES"));
  EXPECT_TRUE(ScreenHas("press any key to proceed..."));
  // A key, then the question again; 6 inches centres the plot on 8.
  EXPECT_TRUE(Menu(Pick(1, 2) + "\"9\" Enter Space \"6\" Enter " + Pick(2, 10)));
  EXPECT_FLOAT_EQ(Saved().width, 6);
  EXPECT_FLOAT_EQ(Saved().leftMargin, 1);
}

TEST_F(PrinterMenuTest, SizesInCentimetresAndRefusedSizesAskAgain) {
  // A negative answer is a length in centimetres: 12.7 / 2.54 = 5. Cases with two answers prove
  // that the first was refused, because the second would otherwise be taken as menu keys and not
  // as the height. The top margin of 0 is a valid answer, unlike a height of 0.
  const struct {
    int item;
    const char* keys;
    float width, height, top;
  } kCases[] = {
      // -12.7 cm is 5 inches of width.
      {2, "\"-12.7\" Enter", 5, 7.1f, 1.45f},
      // A height of 0 beeps and asks again; a new height zeroes the top margin.
      {3, "\"0\" Enter \"5.5\" Enter", 8, 5.5f, 0},
      {3, "\"1e30\" Enter \"4\" Enter", 8, 4, 0},
      {3, "\"tall\" Enter \"4\" Enter", 8, 4, 0},
      // Esc leaves the size as it was.
      {3, "Esc", 8, 7.1f, 1.45f},
      {7, "\"0\" Enter", 8, 7.1f, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.keys);
    // Each case has to start from the missing-file values, since the expected columns name the
    // sizes it leaves alone as well.
    std::remove(dir.file("PRNT72K.INI").c_str());
    EXPECT_TRUE(Menu(Pick(1, c.item) + c.keys + " " + Pick(c.item, 10)));
    const PrinterPlotSettings s = Saved();
    EXPECT_FLOAT_EQ(s.width, c.width);
    EXPECT_FLOAT_EQ(s.height, c.height);
    EXPECT_FLOAT_EQ(s.topMargin, c.top);
  }
}

TEST_F(PrinterMenuTest, PanelHeightAndGapMakeTheHeight) {
  // The height is made from both answers over the survey's 10 panels: 10 * (0.5 + 0.2) = 7.
  EXPECT_TRUE(Menu(Pick(1, 4) + "\"0.5\" Enter " + Pick(4, 5) + "\"0.2\" Enter " + Pick(5, 10)));
  EXPECT_FLOAT_EQ(Saved().height, 7.0f);
}

TEST_F(PrinterMenuTest, CentimetresShowEveryLengthInThem) {
  // Only the display changes unit: 8 * 2.54 = 20.32 and 1.45 * 2.54 = 3.683.
  EXPECT_FALSE(Menu(Pick(1, 17) + "C"));
  EXPECT_TRUE(ScreenHas("Width of plot     : 20.32 "));
  EXPECT_TRUE(ScreenHas("Top  margin       : 3.683 "));
  EXPECT_TRUE(ScreenHas("Menu units       : centimeters"));
}

TEST_F(PrinterMenuTest, TitlePositionNoneAsksNothingMore) {
  // The one N fills in the other two answers. Had the menu asked for them, the script would have
  // run out before the new values were shown.
  EXPECT_FALSE(Menu(Pick(1, 12) + "N"));
  EXPECT_TRUE(ScreenHas("Title position   : N / N / N"));
  // X is refused and the position is asked again, B answers it, Enter takes P for the centring and
  // C sets condensed print.
  EXPECT_TRUE(Menu(Pick(1, 12) + "X B Enter C " + Pick(12, 10)));
  EXPECT_EQ(TonesOf(100), 1) << "X is refused";
  const PrinterPlotSettings s = Saved();
  EXPECT_EQ(s.titlePosition + s.titleCentring + s.titleCondensed, "BPC");
}

TEST_F(PrinterMenuTest, TheTitleIsTypedWholeAndShownInPart) {
  // The inner quotes are escaped for the key script. The comma and the quotes are there because
  // the settings file has to carry both through unharmed.
  EXPECT_TRUE(Menu(Pick(1, 11) + "\"Site 4, \\\"north\\\" grid\" Enter " + Pick(11, 10)));
  EXPECT_EQ(Saved().title, "Site 4, \"north\" grid");
  EXPECT_FALSE(Menu(""));
  EXPECT_TRUE(ScreenHas("Title            : Site 4, \"n"));
}

TEST_F(PrinterMenuTest, PaperWidthsAreCheckedAndANarrowPaperWarned) {
  EXPECT_FALSE(Menu(Pick(1, 18) + "I \"0\" Enter"));
  EXPECT_TRUE(ScreenHas("Can't be width 0, press any key to continue..."));
  EXPECT_FALSE(Menu(Pick(1, 18) + "I \"17\" Enter"));
  EXPECT_TRUE(ScreenHas("Can't be wider than 16 inches, press any key to continue..."));
  // Here the minus sign does not mean centimetres as it does for the plot's width: -6.4 ends as 6,
  // not as 2.52. Paper of 6 inches is narrower than the plot's 8, which brings up the warning, but
  // the answer stands.
  EXPECT_FALSE(Menu(Pick(1, 18) + "I \"-6.4\" Enter"));
  EXPECT_TRUE(ScreenHas("CURRENT WIDTH OF THE PLOT LARGER THAN THE PRINTER PAPER WIDTH !"));
  EXPECT_FALSE(Menu(Pick(1, 18) + "I \"-6.4\" Enter Space"));
  EXPECT_TRUE(ScreenHas("Printer          : IBM Pro / 6")) << "the narrow paper is kept";
  EXPECT_TRUE(Menu(Pick(1, 18) + "R Enter " + Pick(18, 10)));
  const PrinterPlotSettings s = Saved();
  EXPECT_EQ(s.paperWidth, 8) << "Enter is 8";
  EXPECT_EQ(s.printerName(), "Riteman");
}

TEST_F(PrinterMenuTest, GoToPlotSendsTheStreamToLptOne) {
  // LPT1 is directed to a plain file, so the bytes sent can be compared; LPT2 stays unset.
  Start({dir.file("lpt1.prn"), ""});
  EXPECT_TRUE(Menu("Enter wait:5 " + Pick(1, 10)));
  PrinterPlotSettings s = Saved();
  // The axis level is not among the values the settings file holds. The menu starts it at the
  // lowest conductivity, so the expected stream needs it set by hand.
  s.axisLevel = program->plot.condMin;
  const std::string stream = StreamOf(s);
  // Keeps two empty or stunted streams from passing as equal.
  EXPECT_GT(stream.size(), 10000u);
  EXPECT_EQ(dir.read("lpt1.prn"), stream);
}

TEST_F(PrinterMenuTest, WithoutAPrinterSetTheUserIsToldWhichFileGotThePlot) {
  EXPECT_FALSE(Menu("Enter wait:5"));
  EXPECT_TRUE(ScreenHas("No printer is set for LPT1 (--lpt1). The plot"));
  EXPECT_TRUE(ScreenHas("went into the file " + dir.file("LPT1.PRN")));
  EXPECT_GT(dir.read("LPT1.PRN").size(), 10000u);
}

TEST_F(PrinterMenuTest, AFailingPrinterShowsItsMessageAndTheMenuComesBack) {
  // The leading bar makes the target a command. "false" exits with an error without reading its
  // input, so the print run fails.
  Start({"|false", ""});
  EXPECT_FALSE(Menu("Enter wait:5"));
  EXPECT_TRUE(ScreenHas("Device fault. Check printer"));
  // Space dismisses the message, and the menu takes keys again with the highlight still on item 1.
  EXPECT_TRUE(Menu("Enter wait:5 Space " + Pick(1, 10)));
  EXPECT_EQ(result, 6);
}

TEST_F(PrinterMenuTest, ThePreviewWritesThePageAsAPng) {
  Start({dir.file("lpt1.prn"), ""});
  // P makes the run a preview and asks for a file name, for which Enter takes the default.
  EXPECT_FALSE(Menu("P Enter wait:5"));
  EXPECT_TRUE(ScreenHas("Preview written to PRNT72K.PNG, press any key..."));
  std::vector<uint32_t> rgb;
  int width = 0, height = 0;
  ASSERT_TRUE(ReadPngRgb(dir.file("PRNT72K.PNG"), rgb, width, height));
  // 8 inches of paper at 120 columns an inch.
  EXPECT_EQ(width, 960);
  EXPECT_EQ(height, 1320);
  EXPECT_FALSE(dir.exists("lpt1.prn")) << "nothing went to the printer";
  // A lower-case p works too, and a name typed without an extension gets .PNG.
  EXPECT_TRUE(Menu("p \"look\" Enter wait:5 Space " + Pick(1, 10)));
  EXPECT_TRUE(dir.exists("look.PNG"));
}

TEST_F(PrinterMenuTest, ThePreviewNeverOverwritesTheScratchFile) {
  EXPECT_FALSE(Menu("P \"VEL72KRT.TMP\" Enter wait:5"));
  EXPECT_TRUE(ScreenHas("The preview could not be written to VEL72KRT.TMP"));
  // The store reads its points from the scratch file, so a fetch that still succeeds shows that
  // the file was left alone.
  DataPoint point;
  EXPECT_TRUE(program->store.FetchPoint(1, point).ok());
}

// Only four codes have a text of their own; the last two cases show that others share the general
// message.
TEST(PrinterFailureText, EachPrinterCodeHasItsMessage) {
  const struct {
    int code;
    const char* text;
  } kCases[] = {
      {err::kDeviceTimeout, "Device timeout. Check printer connection."},
      {err::kDeviceFault, "Device fault. Check printer"},
      {err::kOutOfPaper, "Out of paper"},
      {err::kDeviceIo, "Device I/O error"},
      {err::kDeviceUnavailable, "An unexpected error has occurred"},
      {err::kDiskFull, "An unexpected error has occurred"},
  };
  for (const auto& c : kCases) EXPECT_EQ(PrinterFailureText(c.code), c.text) << c.code;
}

// The platform needs a Programs object, but printing starts no other program, so this one finds
// nothing and refuses each start.
class NoPrograms final : public Programs {
 public:
  std::string siblingPath(std::string_view) const override { return ""; }
  bool siblingExists(std::string_view) const override { return false; }
  Status startSibling(std::string_view) override { return Status::Fail(err::kFileNotFound); }
};

// The menu over a printer whose LPT1 is a command that never reads.
class StalledPrinterTest : public PrinterMenuTest {
 protected:
  // Builds a second program around a printer whose command sleeps without reading: the pipe fills
  // up and the next write has to wait, for at most timeoutMs. It shares the host's screen and
  // keyboard, so the fixture's key scripts and screen checks still apply.
  void Stall(int timeoutMs) {
    std::array<std::unique_ptr<PrinterTarget>, 2> targets;
    targets[0] =
        std::make_unique<CommandTarget>(std::vector<std::string>{"sleep", "1000"}, timeoutMs);
    stalled = std::make_unique<FilePrinter>(std::move(targets));
    platform = std::make_unique<Platform>(Platform{host->screen(), host->keyboard(),
                                                   host->speaker(), host->clock(), host->files(),
                                                   host->serial(), *stalled, programs});
    printing = std::make_unique<Vel72k>(*platform);
    // The new program has an empty store of its own. Settings, panels, counts and lines are
    // assigned, and the points are copied one by one, numbered from 1 up to and including
    // pointCount.
    printing->plot = program->plot;
    printing->panels = program->panels;
    printing->store.profileCount = program->store.profileCount;
    printing->store.pointCount = program->store.pointCount;
    printing->store.lines = program->store.lines;
    for (int i = 1; i <= program->store.pointCount; ++i) {
      DataPoint point;
      ASSERT_TRUE(program->store.FetchPoint(i, point).ok());
      ASSERT_TRUE(printing->store.StorePoint(i, point).ok());
    }
  }
  bool StalledMenu(const std::string& keys) {
    return RunScript(keys, [&] { printerPlotMenu(*printing, result); });
  }

  // The order matters: the platform is built from the printer and the programs, and the program
  // from the platform. Members are destroyed in reverse, so each goes before what it was built on.
  NoPrograms programs;
  std::unique_ptr<FilePrinter> stalled;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Vel72k> printing;
};

TEST_F(StalledPrinterTest, APrinterThatTakesNothingTimesOut) {
  Stall(300);
  // False because the message window is still waiting for a key when the script ends.
  EXPECT_FALSE(StalledMenu("Enter"));
  EXPECT_TRUE(ScreenHas("Device timeout. Check printer connection."));
}

TEST_F(StalledPrinterTest, EscWhileThePrinterWaitsEndsTheRunWithoutAMessage) {
  // The timeout of 20 seconds is far longer than the script, so only the Esc can end the run.
  Stall(20000);
  // The stream fills the pipe long before its end; the wait outlasts the
  // polls between the bands up to then, so the Esc comes while the write waits.
  EXPECT_TRUE(StalledMenu("Enter wait:0.9 Esc " + Pick(1, 10)));
  EXPECT_FALSE(ScreenHas("Device timeout"));
  EXPECT_EQ(TonesOf(120), 0) << "no message window";
  EXPECT_EQ(result, 6);
}

}  // namespace
}  // namespace vel::testing
