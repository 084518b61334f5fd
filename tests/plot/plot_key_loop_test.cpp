// The function-key line and the keys of the plot screen.

#include <string>
#include <vector>

#include "plot/function_key_line.h"
#include "plot/panel_plot.h"
#include "tests/plot/plot_fixture.h"
#include "tests/support/param_cases.h"

namespace vel::testing {
namespace {

// Compared with the whole of row 1. It is 78 characters long, with "F10" at columns 72 to 74,
// which is where the colour checks look.
constexpr const char* kKeyLine =
    "F1Modify F2Param F3Edit F4Geom F5Status F6Select F7Merge F8Plot F9Save F10Exit";

// Plays a key script against DrawPlot. A script that leads out of the plot goes through Run; one
// that stops inside it goes through RunUntilWaiting, which leaves the screen as it stood at the
// awaited key.
class KeyLoopTest : public PlotTest {
 protected:
  // The base class has already started a program, so the line can be added here. A test that calls
  // Start again gets a fresh program and has to add its lines anew.
  KeyLoopTest() { AddLine("A", Flat(0, 100, 5, 5)); }

  // The keys must end the plot: if they run out first, ScriptExhausted leaves this method and
  // fails the test.
  PlotExit Run(const std::string& keys) {
    AssignPanels(*program);
    host->keys(keys);
    return DrawPlot(*program);
  }

  // Row `row` from column `col` on (ASCII rows).
  std::string TextFrom(int row, int col) const {
    // Columns count from 1, and a row's text ends at its last character shown. The size check
    // keeps substr from throwing for a column beyond that: column 52 of an empty row gives "".
    const std::string text = Row(row);
    return static_cast<size_t>(col - 1) < text.size() ? text.substr(static_cast<size_t>(col - 1))
                                                      : std::string();
  }

  // Runs the keys until the script is used up while the plot waits.
  void RunUntilWaiting(const std::string& keys) {
    AssignPanels(*program);
    host->keys(keys);
    EXPECT_THROW(DrawPlot(*program), ScriptExhausted);
  }
};

TEST_F(KeyLoopTest, FunctionKeyLineOnRowOneInItsColours) {
  Draw();
  EXPECT_EQ(Row(1), kKeyLine);
  // cellAt takes the row first, then the column. "F1" fills columns 1 and 2, so column 3 is the
  // first letter of its word.
  const Screen& screen = host->screen();
  EXPECT_EQ(screen.cellAt(1, 1).fg, 4);   // "F1"
  EXPECT_EQ(screen.cellAt(1, 3).fg, 15);  // "Modify "
  EXPECT_EQ(screen.cellAt(1, 72).fg, 4);  // "F10"
  EXPECT_EQ(screen.cellAt(1, 75).fg, 15);
}

struct AdapterCase {
  const char* label;
  int mode;
  // GoogleTest finds this through the argument's type and prints the label in place of the
  // struct's raw bytes.
  friend void PrintTo(const AdapterCase& c, std::ostream* os) { *os << c.label; }
};

class KeyLineAdapterTest : public KeyLoopTest, public ::testing::WithParamInterface<AdapterCase> {};

// Without colour the key name and its word look alike, so columns 1 and 3 are compared with each
// other and not with fixed colour numbers.
TEST_P(KeyLineAdapterTest, MonochromeAndCgaKeepTheColours) {
  const int mode = GetParam().mode;
  Start(mode);
  AddLine("A", Flat(0, 100, 5, 5));
  // Set after Start, which replaces the program, and before Draw. The CGA case leaves the setting
  // alone and relies on its mode.
  if (mode == screen_mode::kVga) program->settings.display.colourDisplay = 0;
  Draw();
  EXPECT_EQ(Row(1), kKeyLine);
  EXPECT_EQ(host->screen().cellAt(1, 1).fg, host->screen().cellAt(1, 3).fg);
}

INSTANTIATE_TEST_SUITE_P(Adapters, KeyLineAdapterTest,
                         ::testing::Values(AdapterCase{"VGA_Monochrome", screen_mode::kVga},
                                           AdapterCase{"CGA", screen_mode::kCga}),
                         ByLabel());

TEST_F(KeyLoopTest, EscAndF10ReturnToTheMenuInTextMode) {
  // Both keys run on one program, so the second plot starts from the text mode that the first one
  // left behind.
  for (const char* key : {"Esc", "F10"}) {
    SCOPED_TRACE(key);
    const PlotExit exit = Run(std::string("x Enter ") + key);
    EXPECT_FALSE(exit.leaveScreenPlot);
    EXPECT_EQ(host->screen().mode(), screen_mode::kText);
    EXPECT_EQ(host->screen().rows(), 25);
  }
}

struct OperationKeyCase {
  const char* key;
  int row;             // the row that shows the operation has begun
  const char* text;    // its text, from column 1 (row 1) or 52 (the window)
  bool window = true;  // the line operations' window is open
};

// F8 and F10 are not listed: F8 asks a question of its own and F10 ends the plot, and both have
// their own tests. F5 is looked for on row 5 because Status does not write on row 1.
const OperationKeyCase kOperationKeys[] = {
    {"F1", 1, "(S)ubtract, (A)dd components, (B)oth - 1 step, <Esc>exit (default is S):"},
    {"F2", 1, "Parameters  Use Up/Dn keys and <ENTER> to select line, <Esc> exit"},
    {"F3", 1, "L:A St: 0", false},
    {"F4", 1, "  (S)tart, (F)inal, (I)ncrement, (R)everse, <Esc>exit (default is S):", false},
    {"F5", 5, " press any key"},
    {"F6", 1, "Select  Up/Dn & <ENTER> to select - (E)nd, or (A)ll, (I)nvert, <Esc> exit"},
    {"F7", 1, "Merge  Up/Dn & <ENTER> to select - (E)nd, or (A)ll, (U)ndo, <Esc> exit"},
    {"F9", 1, "Name of file to be created (<Esc>exit, .K72) :"},
};

TEST_F(KeyLoopTest, FunctionKeysRunTheirLineOperations) {
  for (const auto& c : kOperationKeys) {
    SCOPED_TRACE(c.key);
    Start(screen_mode::kVga);
    AddLine("A", Flat(0, 100, 5, 5));
    RunUntilWaiting(c.key);
    // The window is known by its heading; comparing with the flag also proves it absent for F3 and
    // F4.
    EXPECT_EQ(TextFrom(3, 50) == "Panel    Line    CMO", c.window);
    const std::string shown = c.row == 1 ? TextFrom(1, 1) : TextFrom(c.row, 52);
    // Just the start is compared, so whatever follows the expected text on the row does not
    // matter.
    EXPECT_EQ(shown.substr(0, std::string(c.text).size()), c.text);
    EXPECT_TRUE(host->speaker().tones().empty());
  }
}

TEST_F(KeyLoopTest, RedrawAfterModifyShowsTheNewLinesPanel) {
  // Add Q & I of line A: a new line in a panel of its own, drawn at once.
  s().plotComponents = Components::kBoth;
  const PlotExit exit = Run("F1 A Enter Space Enter Esc");
  EXPECT_FALSE(exit.leaveScreenPlot);
  EXPECT_EQ(program->store.profileCount, 2);
  // Run assigned panels while the store held one line, so the second panel must have come from the
  // operation itself.
  EXPECT_EQ(program->panels.panelCount, 2);
  // Lines are numbered from 1, so the added line is number 2.
  EXPECT_EQ(program->store.lines[2].lineName, "AX");
}

struct SelectCase {
  const char* keys;
  const char* message;  // row 1 while the key is awaited; nullptr: redrawn
  int panelsAfter;
};

// Each case starts with lines A and B in a panel each. Selecting one panel leaves 1, and merging
// the two also leaves 1; a refused choice keeps both.
const SelectCase kSelectStatuses[] = {
    {"F7 Enter E", "At least two lines have to be selected, any key to continue...", 2},
    {"F6 E", "Lines were not selected, any key to continue...", 2},
    {"F6 Enter E", nullptr, 1},
    {"F6 Enter E F6 A", nullptr, 2},  // all panels assigned afresh
    {"F7 Enter Down Enter E", nullptr, 1},
};

TEST_F(KeyLoopTest, SelectStatusesShowTheirMessageOrRedraw) {
  for (const auto& c : kSelectStatuses) {
    SCOPED_TRACE(c.keys);
    Start(screen_mode::kVga);
    AddLine("A", Flat(0, 100, 5, 5));
    AddLine("B", Flat(0, 100, 5, 5));
    RunUntilWaiting(c.keys);
    if (c.message != nullptr) {
      EXPECT_EQ(TextFrom(1, 1), c.message);
      // A message comes with exactly one tone, while a redraw is silent.
      EXPECT_EQ(host->speaker().tones(), (std::vector<Tone>{{100, 1}}));
    } else {
      EXPECT_EQ(TextFrom(1, 1), kKeyLine);
      EXPECT_TRUE(host->speaker().tones().empty());
    }
    EXPECT_EQ(program->panels.panelCount, c.panelsAfter);
  }
}

// Space is used up by the message, so the plot is waiting again when the script ends. The tone
// count stays at one: dismissing the message adds none.
TEST_F(KeyLoopTest, SelectMessageGivesWayToTheKeyLineAfterAKey) {
  RunUntilWaiting("F6 E Space");
  EXPECT_EQ(TextFrom(1, 1), kKeyLine);
  EXPECT_EQ(host->speaker().tones(), (std::vector<Tone>{{100, 1}}));
}

TEST_F(KeyLoopTest, EditorEndsWithTheChecksAndAFullRedraw) {
  // Esc ends the editing and R replaces the line as it is; the plot comes
  // back with its key line.
  RunUntilWaiting("F3 Esc R");
  EXPECT_EQ(TextFrom(1, 1), kKeyLine);
  // Replacing writes over the line; had it been appended, the count would be 2.
  EXPECT_EQ(program->store.profileCount, 1);
}

struct HardcopyCase {
  const char* keys;
  int device;  // 1 LaserJet, 2 plotter, 3 dot matrix
};

// Letters are taken in either case, and Enter stands for the default, L.
const HardcopyCase kHardcopies[] = {
    {"F8 l", 1},
    {"F8 Enter", 1},
    {"F8 p", 2},
    {"F8 D", 3},
};

TEST_F(KeyLoopTest, HardcopyChoiceStartsTheChosenPlot) {
  for (const auto& c : kHardcopies) {
    SCOPED_TRACE(c.keys);
    Start(screen_mode::kVga);
    AddLine("A", Flat(0, 100, 5, 5));
    int device = 0, textModeSeen = -1;
    // Installed after Start, since a fresh program would not have it. LaserJet and plotter share
    // this service and differ in the number passed; the dot matrix service gets no number, so the
    // test notes 3 itself.
    program->services.hpglPlot = [&](Vel72k& p, int d, int& result) {
      device = d;
      textModeSeen = p.platform.screen.mode();
      result = static_cast<int>(OpResult::kEndProgram);
    };
    program->services.dotMatrixPlot = [&](Vel72k& p, int& result) {
      device = 3;
      textModeSeen = p.platform.screen.mode();
      result = static_cast<int>(OpResult::kMainMenu);
    };
    // No Esc is needed: either result ends the plot. The two services return different ones to
    // show that DrawPlot hands the result on unchanged.
    const PlotExit exit = Run(c.keys);
    EXPECT_EQ(device, c.device);
    EXPECT_EQ(textModeSeen, screen_mode::kText);
    EXPECT_TRUE(exit.leaveScreenPlot);
    EXPECT_EQ(exit.result, c.device == 3 ? OpResult::kMainMenu : OpResult::kEndProgram);
  }
}

TEST_F(KeyLoopTest, HardcopyBackToPlotRedraws) {
  int calls = 0;
  program->services.hpglPlot = [&](Vel72k&, int, int& result) {
    ++calls;
    // This result sends control back to the key loop, so the second F8 is read as a plot key and
    // the count reaches 2. Esc then ends the plot.
    result = static_cast<int>(PlotStatus::kBackToPlot);
  };
  const PlotExit exit = Run("F8 L F8 L Esc");
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(exit.leaveScreenPlot);
}

TEST_F(KeyLoopTest, HardcopyQuestionRefusesOtherKeys) {
  AssignPanels(*program);
  host->keys("F8 x");
  EXPECT_THROW(DrawPlot(*program), ScriptExhausted);
  EXPECT_EQ(Row(1), "(P)lotter, (D)ot Matrix Printer, (L)aserJet (default is L, <Esc>exit):");
  // A refused key has its own tone, lower and shorter than the {100, 1} of the messages, and the
  // question stays on row 1.
  EXPECT_EQ(host->speaker().tones(), (std::vector<Tone>{{50, 0.5}}));
}

TEST_F(KeyLoopTest, EscOnTheHardcopyQuestionKeepsThePlot) {
  // Status leaves row 1 alone: the key line is back before it opens.
  RunUntilWaiting("F8 Esc F5");
  EXPECT_EQ(TextFrom(1, 1), kKeyLine);
  EXPECT_EQ(TextFrom(3, 50), "Panel    Line    CMO");
}

TEST_F(KeyLoopTest, HardcopyWithoutThePlotBeepsAndKeepsThePlot) {
  // No plot service is installed here, so F8 P falls back to the plot after one tone, and Esc is
  // needed for Run to return.
  Run("F8 P Esc");
  EXPECT_EQ(host->speaker().tones(), (std::vector<Tone>{{100, 1}}));
  EXPECT_EQ(host->screen().mode(), screen_mode::kText);  // after Esc
}

}  // namespace
}  // namespace vel::testing
