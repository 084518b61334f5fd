// Param, Modify, Select and Merge as the user drives them from the plot.

#include "tests/plot/line_operation_fixture.h"

namespace vel::testing {
namespace {

class ParamTest : public LineOperationTest {
 protected:
  ParamTest() { AddLine("LINE", Flat(0, 100, 50, 5)); }
};

TEST_F(ParamTest, QuestionNamesTheLineAndItsLetters) {
  EXPECT_FALSE(Operate(LineOperationMode::kParam, "Enter"));
  EXPECT_EQ(Row(1), "Line LINE B/V/1     (N)ame, (M)ode or (O)rient., <Esc>exit (default is N):");
}

struct ParamCase {
  const char* keys;
  const char* name;
  char mode, orientation;
  DipoleMode plotMode;
  Orientations plotOrientations;
  int refusals;
};

const ParamCase kParams[] = {
    {"Enter N \"NEW\" Enter", "NEW", 'V', '1', DipoleMode::kVertical, Orientations::kFirst, 0},
    {"Enter Enter Enter", "LINE", 'V', '1', DipoleMode::kVertical, Orientations::kFirst, 0},
    {"Enter M H", "LINE", 'H', '1', DipoleMode::kBoth, Orientations::kFirst, 0},
    {"Enter M Enter", "LINE", 'V', '1', DipoleMode::kVertical, Orientations::kFirst, 0},
    {"Enter O 2", "LINE", 'V', '2', DipoleMode::kVertical, Orientations::kBoth, 0},
    {"Enter M x Esc", "LINE", 'V', '1', DipoleMode::kVertical, Orientations::kFirst, 1},
    {"Esc", "LINE", 'V', '1', DipoleMode::kVertical, Orientations::kFirst, 0},
    {"Enter N \"LONGERTHANEIGHT\"", "LONGERTH", 'V', '1', DipoleMode::kVertical,
     Orientations::kFirst, 0},
};

TEST_F(ParamTest, NameModeAndOrientationChangeAndWidenThePlotSettings) {
  for (const auto& c : kParams) {
    SCOPED_TRACE(c.keys);
    Start(screen_mode::kVga);
    AddLine("LINE", Flat(0, 100, 50, 5));
    s().plotMode = DipoleMode::kVertical;
    s().plotOrientations = Orientations::kFirst;
    EXPECT_TRUE(Operate(LineOperationMode::kParam, c.keys));
    const ProfileLine& line = program->store.lines[1];
    EXPECT_EQ(line.lineName, c.name);
    EXPECT_EQ(line.mode, c.mode);
    EXPECT_EQ(line.orientation, c.orientation);
    EXPECT_EQ(s().plotMode, c.plotMode);
    EXPECT_EQ(s().plotOrientations, c.plotOrientations);
    EXPECT_EQ(TonesOf(100), c.refusals);
  }
}

class ModifyTest : public LineOperationTest {
 protected:
  ModifyTest() {
    AddLine("ONE", {Reading(0, 10, 2), Reading(5, 9999, 1), Reading(10, 4, 4)});
    AddLine("TWO", {Reading(0, 4, 1), Reading(5, 2, 1), Reading(10, 4, 4)});
    AddLine("ODD", {Reading(0, 4, 1), Reading(6, 2, 1), Reading(10, 4, 4)});
    AddLine("COND", {Reading(0, 4, 1), Reading(5, 2, 1), Reading(10, 4, 4)}, 'V', '1', 'Q');
  }

  std::vector<DataPoint> NewPoints() const {
    std::vector<DataPoint> points;
    const ProfileLine& line = program->store.lines[5];
    for (int i = line.firstPoint; i <= line.lastPoint; ++i) {
      DataPoint p;
      EXPECT_TRUE(program->store.FetchPoint(i, p).ok());
      points.push_back(p);
    }
    return points;
  }
};

TEST_F(ModifyTest, SubtractMakesANewLineInAPanelOfItsOwn) {
  EXPECT_FALSE(Operate(LineOperationMode::kModify, "S Enter Down Enter"));
  EXPECT_EQ(Row(1), "Subtract Lines ONE & TWO  <Esc>exit or any other key to proceed");
  EXPECT_FALSE(Operate(LineOperationMode::kModify, "S Enter Down Enter Space"));
  EXPECT_EQ(Row(1), "Enter name for line to be created (default is ONEX): _");
  EXPECT_TRUE(Operate(LineOperationMode::kModify, "Enter Enter Down Enter Space Enter"));
  ASSERT_EQ(program->store.profileCount, 5);
  EXPECT_EQ(program->store.lines[5].lineName, "ONEX");
  const std::vector<DataPoint> points = NewPoints();
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].conductivity, 6);
  EXPECT_EQ(points[1].conductivity, 7001);
  EXPECT_EQ(points[2].conductivity, 0);
  EXPECT_EQ(program->panels.panelCount, 5);
  EXPECT_EQ(program->panels.panelTotal, 5);
  EXPECT_EQ(program->panels.panelLines[5][5], 1);
  EXPECT_EQ(program->curves.lineColour[5], program->curves.lineColour[1]);
}

TEST_F(ModifyTest, TitlesOfTheThreeKinds) {
  const std::pair<const char*, const char*> kinds[] = {
      {"S", "Subtract(1-2)  Use Up/Dn keys and <ENTER> to select 2 lines, <Esc> exit"},
      {"B", "Subt.(1-2) & Add  Use Up/Dn keys and <ENTER> to select 2 lines, <Esc> exit"},
      {"A", "Add Q & I  Use Up/Dn keys and <ENTER> to select line, <Esc> exit"},
  };
  for (auto [key, title] : kinds) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(Operate(LineOperationMode::kModify, key));
    EXPECT_EQ(Row(1), title);
  }
  EXPECT_FALSE(Operate(LineOperationMode::kModify, "x"));
  EXPECT_EQ(host->speaker().tones().back(), (Tone{100, 0.5}));
}

struct RefusalCase {
  const char* keys;
  const char* message;
  Tone tone;
};

const RefusalCase kRefusals[] = {
    {"S Enter Down Down Enter",
     "Selected lines are not of the same geometry, any key to proceed...",
     {100, 1}},
    {"S Down Enter Down Down Enter",
     "Selected lines must contain same components, any key to proceed...",
     {100, 1}},
    {"A Down Down Down Enter",
     "Selected line COND contains only one component, any key to proceed",
     {150, 1}},
};

TEST_F(ModifyTest, RefusedLinesCreateNothing) {
  for (const auto& c : kRefusals) {
    SCOPED_TRACE(c.keys);
    EXPECT_FALSE(Operate(LineOperationMode::kModify, c.keys));
    EXPECT_EQ(Row(1), c.message);
    EXPECT_EQ(CellAt(1, 1).fg, colour::kLightRed);
    EXPECT_EQ(host->speaker().tones().back(), c.tone);
    EXPECT_TRUE(Operate(LineOperationMode::kModify, std::string(c.keys) + " Space"));
    EXPECT_EQ(program->store.profileCount, 4);
  }
}

TEST_F(ModifyTest, BothOnOneComponentLinesSubtractsAfterTheMessage) {
  AddLine("COND2", {Reading(0, 1, 1), Reading(5, 1, 1), Reading(10, 1, 1)}, 'V', '1', 'Q');
  EXPECT_FALSE(Operate(LineOperationMode::kModify, "B Down Down Down Enter Down Enter"));
  EXPECT_EQ(Row(1), "Selected lines contain only one component, any key to perform subtraction");
  EXPECT_TRUE(Operate(LineOperationMode::kModify,
                      "B Down Down Down Enter Down Enter Space Space \"DIFF\" Enter"));
  const ProfileLine& made = program->store.lines[6];
  EXPECT_EQ(made.lineName, "DIFF");
  EXPECT_EQ(made.component, 'Q');
}

TEST_F(ModifyTest, AddGivesTheTotalFieldAsAnInphaseLine) {
  EXPECT_FALSE(Operate(LineOperationMode::kModify, "A Enter"));
  EXPECT_EQ(Row(1), "SQRT(Q*Q+I*I) of Line ONE  <Esc>exit or any other key to proceed");
  EXPECT_TRUE(Operate(LineOperationMode::kModify, "A Enter Space \"TOTAL\" Enter"));
  const std::vector<DataPoint> points = NewPoints();
  EXPECT_NEAR(points[0].inphase, 3.27f, 0.005f);
  EXPECT_EQ(points[0].conductivity, 0);
  EXPECT_EQ(points[1].inphase, 7001);
  EXPECT_EQ(program->store.lines[5].component, 'I');
}

TEST_F(ModifyTest, EightCharacterNameHasNoDefaultAndEscCreatesNothing) {
  program->store.lines[1].lineName = "EIGHTCHR";
  EXPECT_FALSE(Operate(LineOperationMode::kModify, "A Enter Space"));
  EXPECT_EQ(Row(1), "Enter name for line to be created (default is ): _");
  EXPECT_TRUE(Operate(LineOperationMode::kModify, "A Enter Space Esc"));
  EXPECT_TRUE(Operate(LineOperationMode::kModify, "A Enter Esc"));
  EXPECT_EQ(program->store.profileCount, 4);
}

TEST_F(ModifyTest, FullStoreCreatesNoLine) {
  program->store.profileCount = kMaxLines;
  for (int l = 5; l <= kMaxLines; ++l) program->store.lines[l] = program->store.lines[4];
  EXPECT_FALSE(Operate(LineOperationMode::kModify, "A Enter Space Enter"));
  EXPECT_EQ(Row(1), "The program memory is full, no line can be created, any key to proceed...");
  EXPECT_EQ(program->store.profileCount, kMaxLines);
}

class SelectMergeTest : public LineOperationTest {
 protected:
  SelectMergeTest() { AddLines(4); }

  int Panels() const { return program->panels.panelCount; }
};

TEST_F(SelectMergeTest, SelectEndOfTwoPanelsAndAllAgain) {
  EXPECT_TRUE(Operate(LineOperationMode::kSelect, "Down Enter Down Down Enter E"));
  EXPECT_EQ(Panels(), 2);
  EXPECT_EQ(program->panels.panelLines[2][2], 2);
  EXPECT_EQ(program->panels.panelLines[1][1], -1);
  EXPECT_TRUE(OperateAgain(LineOperationMode::kSelect, "A"));
  EXPECT_EQ(status, PlotStatus::kReassign);
}

TEST_F(SelectMergeTest, SelectEndWithNothingPickedKeepsTheLayout) {
  EXPECT_TRUE(Operate(LineOperationMode::kSelect, "E"));
  EXPECT_EQ(status, PlotStatus::kNoneSelected);
  EXPECT_EQ(Panels(), 4);
  EXPECT_EQ(program->panels.panelLines[1][1], 1);
}

TEST_F(SelectMergeTest, InvertReversesThePanels) {
  EXPECT_TRUE(Operate(LineOperationMode::kSelect, "I"));
  EXPECT_EQ(program->panels.panelLines[1][4], 1);
  EXPECT_EQ(program->panels.panelLines[4][1], 1);
}

TEST_F(SelectMergeTest, MergeEndOfPanelsTwoAndFourLeavesThree) {
  EXPECT_TRUE(Operate(LineOperationMode::kMerge, "Down Enter Down Down Enter E"));
  EXPECT_EQ(Panels(), 3);
  EXPECT_EQ(program->panels.panelLines[2][2], 1);
  EXPECT_EQ(program->panels.panelLines[2][4], 1);
  EXPECT_EQ(program->panels.panelLines[3][3], 1);
  // A merge in force: a further merge is refused until Undo.
  EXPECT_FALSE(OperateAgain(LineOperationMode::kMerge, "A"));
  EXPECT_EQ(Row(1), "Display all panels (Undo in F7, or All in F6), any key to continue");
  EXPECT_TRUE(OperateAgain(LineOperationMode::kMerge, "A Space"));
  EXPECT_EQ(Panels(), 3);
  EXPECT_TRUE(OperateAgain(LineOperationMode::kMerge, "U"));
  EXPECT_EQ(status, PlotStatus::kReassign);
}

TEST_F(SelectMergeTest, MergeNeedsTwoLinesAndAllMakesOnePanel) {
  EXPECT_TRUE(Operate(LineOperationMode::kMerge, "Enter E"));
  EXPECT_EQ(status, PlotStatus::kTooFewLines);
  EXPECT_EQ(Panels(), 4);
  EXPECT_TRUE(Operate(LineOperationMode::kMerge, "A"));
  EXPECT_EQ(Panels(), 1);
  for (int line = 1; line <= 4; ++line) EXPECT_EQ(program->panels.panelLines[1][line], 1);
}

}  // namespace
}  // namespace vel::testing
