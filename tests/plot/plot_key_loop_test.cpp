// The function-key line and the keys of the plot screen.

#include <string>
#include <vector>

#include "plot/function_key_line.h"
#include "plot/panel_plot.h"
#include "tests/plot/plot_fixture.h"
#include "tests/support/param_cases.h"

namespace vel::testing {
namespace {

constexpr const char* kKeyLine =
    "F1Modify F2Param F3Edit F4Geom F5Status F6Select F7Merge F8Plot F9Save F10Exit";

class KeyLoopTest : public PlotTest {
 protected:
  KeyLoopTest() { AddLine("A", Flat(0, 100, 5, 5)); }

  PlotExit Run(const std::string& keys) {
    AssignPanels(*program);
    host->keys(keys);
    return DrawPlot(*program);
  }

  // Records every line operation and answers with `status`.
  void RecordOperations(PlotStatus status = PlotStatus::kNone) {
    program->services.lineOperation = [this, status](Vel72k&, int operation, PlotStatus& out) {
      operations.push_back(operation);
      keyLineWhenCalled = Row(1);
      out = status;
    };
  }

  std::vector<int> operations;
  std::string keyLineWhenCalled;
};

TEST_F(KeyLoopTest, FunctionKeyLineOnRowOneInItsColours) {
  Draw();
  EXPECT_EQ(Row(1), kKeyLine);
  const Screen& screen = host->screen();
  EXPECT_EQ(screen.cellAt(1, 1).fg, 4);   // "F1"
  EXPECT_EQ(screen.cellAt(1, 3).fg, 15);  // "Modify "
  EXPECT_EQ(screen.cellAt(1, 72).fg, 4);  // "F10"
  EXPECT_EQ(screen.cellAt(1, 75).fg, 15);
}

struct AdapterCase {
  const char* label;
  int mode;
  friend void PrintTo(const AdapterCase& c, std::ostream* os) { *os << c.label; }
};

class KeyLineAdapterTest : public KeyLoopTest, public ::testing::WithParamInterface<AdapterCase> {};

TEST_P(KeyLineAdapterTest, MonochromeAndCgaKeepTheColours) {
  const int mode = GetParam().mode;
  Start(mode);
  AddLine("A", Flat(0, 100, 5, 5));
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
  for (const char* key : {"Esc", "F10"}) {
    SCOPED_TRACE(key);
    const PlotExit exit = Run(std::string("x Enter ") + key);
    EXPECT_FALSE(exit.leaveScreenPlot);
    EXPECT_EQ(host->screen().mode(), screen_mode::kText);
    EXPECT_EQ(host->screen().rows(), 25);
  }
}

TEST_F(KeyLoopTest, UnbuiltOperationsBeep) {
  Run("F1 F2 F3 F4 F5 F6 F7 F9 Esc");
  const std::vector<Tone> expected(8, Tone{100, 1});
  EXPECT_EQ(host->speaker().tones(), expected);
}

TEST_F(KeyLoopTest, FunctionKeysRunTheirLineOperations) {
  RecordOperations();
  Run("F1 F2 F5 F6 F7 F9 Esc");
  EXPECT_EQ(operations, (std::vector<int>{3, 2, 0, 4, 5, 1}));
  EXPECT_TRUE(host->speaker().tones().empty());
}

TEST_F(KeyLoopTest, RedrawAfterModifyShowsTheChangedStore) {
  // Modify lowers every reading; the redraw shows the curve at its new height.
  program->services.lineOperation = [this](Vel72k& p, int, PlotStatus&) {
    for (int i = 1; i <= p.store.pointCount; ++i) {
      DataPoint point;
      ASSERT_TRUE(p.store.FetchPoint(i, point).ok());
      point.conductivity = 2;
      ASSERT_TRUE(p.store.StorePoint(i, point).ok());
    }
  };
  AssignPanels(*program);
  host->keys("F1");
  EXPECT_THROW(DrawPlot(*program), ScriptExhausted);
  const int row2 = RowOf(470, 2, 0, 46.2f);
  EXPECT_TRUE(Lit(320, row2));
  EXPECT_FALSE(Lit(320, 239));
}

struct SelectCase {
  PlotStatus status;
  const char* message;  // row 1 while the key is awaited; nullptr: redrawn
};

const SelectCase kSelectStatuses[] = {
    {PlotStatus::kTooFewLines, "At least two lines have to be selected, any key to continue..."},
    {PlotStatus::kNoneSelected, "Lines were not selected, any key to continue..."},
    {PlotStatus::kReassign, nullptr},
    {PlotStatus::kNone, nullptr},
};

TEST_F(KeyLoopTest, SelectStatusesShowTheirMessageOrRedraw) {
  for (const auto& c : kSelectStatuses) {
    SCOPED_TRACE(static_cast<int>(c.status));
    Start(screen_mode::kVga);
    AddLine("A", Flat(0, 100, 5, 5));
    AddLine("B", Flat(0, 100, 5, 5));
    std::string rowOneAfterSelect;
    program->services.lineOperation = [&](Vel72k& p, int, PlotStatus& status) {
      p.panels.panelCount = 1;  // Select shows one panel
      p.panels.panelLines[2][2] = 0;
      status = c.status;
    };
    AssignPanels(*program);
    host->keys("F6");
    EXPECT_THROW(DrawPlot(*program), ScriptExhausted);
    if (c.message != nullptr) {
      EXPECT_EQ(Row(1), c.message);
      EXPECT_EQ(host->speaker().tones(), (std::vector<Tone>{{100, 1}}));
    } else {
      EXPECT_EQ(Row(1), kKeyLine);
      EXPECT_TRUE(host->speaker().tones().empty());
    }
    // 10 assigns the panels afresh: both panels again.
    EXPECT_EQ(program->panels.panelCount, c.status == PlotStatus::kReassign ? 2 : 1);
  }
}

TEST_F(KeyLoopTest, SelectMessageGivesWayToTheKeyLineAfterAKey) {
  RecordOperations(PlotStatus::kTooFewLines);
  Run("F6 Space Esc");
  EXPECT_EQ(operations, (std::vector<int>{4}));
  EXPECT_EQ(host->speaker().tones(), (std::vector<Tone>{{100, 1}}));
}

TEST_F(KeyLoopTest, EditorGetsThePlotGeometry) {
  PlotGeometry seen;
  bool geometryMode = false;
  program->services.curveEditor = [&](Vel72k&, bool geometry, const PlotGeometry& g) {
    seen = g;
    geometryMode = geometry;
  };
  Run("F4 Esc");
  EXPECT_TRUE(geometryMode);
  EXPECT_FLOAT_EQ(seen.xScale, 5.72f);
  EXPECT_FLOAT_EQ(seen.condScale, 46.2f);
  EXPECT_EQ(seen.panelPitch, 464);
  EXPECT_EQ(seen.markers, 1);
}

TEST_F(KeyLoopTest, EditorLeavingNoPanelBacksOutToTheMenu) {
  program->services.curveEditor = [](Vel72k& p, bool, const PlotGeometry&) {
    p.panels.panelCount = 0;
  };
  AssignPanels(*program);
  host->keys("F3");
  EXPECT_THROW(DrawPlot(*program), ScriptExhausted);  // waiting on the message
  EXPECT_NE(host->screen().snapshotText().find("No data to plot, number of panels is 0"),
            std::string::npos);
  AssignPanels(*program);
  const PlotExit exit = Run("F3 Enter");
  EXPECT_FALSE(exit.leaveScreenPlot);
  EXPECT_EQ(host->screen().mode(), screen_mode::kText);
}

struct HardcopyCase {
  const char* keys;
  int device;  // 1 LaserJet, 2 plotter, 3 dot matrix
};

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
  EXPECT_EQ(host->speaker().tones(), (std::vector<Tone>{{50, 0.5}}));
}

TEST_F(KeyLoopTest, EscOnTheHardcopyQuestionKeepsThePlot) {
  RecordOperations();
  Run("F8 Esc F5 Esc");
  EXPECT_EQ(operations, (std::vector<int>{0}));
  EXPECT_EQ(keyLineWhenCalled, kKeyLine);
}

TEST_F(KeyLoopTest, HardcopyWithoutThePlotBeepsAndKeepsThePlot) {
  Run("F8 P Esc");
  EXPECT_EQ(host->speaker().tones(), (std::vector<Tone>{{100, 1}}));
  EXPECT_EQ(host->screen().mode(), screen_mode::kText);  // after Esc
}

}  // namespace
}  // namespace vel::testing
