#include "plot/plot_menu_choices.h"

#include <gtest/gtest.h>

#include "plot/plot_menu_items.h"
#include "tests/plot/screen_plot_fixture.h"

namespace vel::testing {
namespace {

using PlotChoicesTest = ScreenPlotTest;

struct PromptCase {
  int item;
  int col21;
  const char* row21;
  int col22;
  const char* row22;
};

TEST_F(PlotChoicesTest, QuestionsStandAtTheirPlaces) {
  AddSimpleLine("A", 'Q');
  const PromptCase cases[] = {
      {9, 5, "Dipole mode to be plotted. Options are :", 20,
       "(V)ertical, (H)orizontal or (B)oth  (default is B) :"},
      {10, 5, "Components to be plotted. Options are :", 14,
       "(C)onductivity, (I)nphase or (B)oth (default is B) :"},
      {11, 5, "Instrument Orientations to be plotted. Options are :", 30,
       "(1), (2) or (B)oth  (default is B) :"},
      {12, 5, "Grid lines. Options are :", 10,
       "(H)orizontal, (V)ertical, (B)oth or (N)one  (default is B) :"},
      {13, 10, "Points marked by the fiducial marker can be marked by arrow.", 16,
       "Plot fiducial markers (Y)es/(N)o (default is N) :"},
      {14, 15, "Plotting gaps between line segments. Options are :", 6,
       "(A)uto - plots if gap <= 2*increment, (Y)es, (N)ot  (default is A):"},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.item);
    ASSERT_FALSE(Run(KeysTo(c.item) + "Enter"));
    EXPECT_EQ(TextFrom(21, 3), std::string(static_cast<size_t>(c.col21 - 3), ' ') + c.row21);
    EXPECT_EQ(TextFrom(22, 3), std::string(static_cast<size_t>(c.col22 - 3), ' ') + c.row22);
    EXPECT_EQ(CellAt(22, c.col22).fg, 15);
    EXPECT_NE(Row(24).find("<<< Answer prompt >>>"), std::string::npos);
  }
}

struct ChoiceCase {
  int item;
  const char* key;
  const char* shown;  // from column 50
};

TEST_F(PlotChoicesTest, OneKeySetsTheSettingAndOtherKeysTheDefault) {
  AddSimpleLine("A", 'Q');
  const ChoiceCase cases[] = {
      {9, "V", "Plotted mode  : Vertical"},  {9, "h", "Plotted mode  : Horizontal"},
      {9, "x", "Plotted mode  : Both"},      {10, "C", "Components    : Conductivity"},
      {10, "i", "Components    : Inphase"},  {10, "Enter", "Components    : Both"},
      {11, "2", "Orientations  : 2"},        {11, "1", "Orientations  : 1"},
      {11, "3", "Orientations  : Both"},     {12, "H", "Grid lines    : Horizontal"},
      {12, "v", "Grid lines    : Vertical"}, {12, "N", "Grid lines    : None"},
      {12, "Q", "Grid lines    : Both"},     {13, "y", "Plot markers  : Yes"},
      {13, "N", "Plot markers  : Not"},      {13, "Enter", "Plot markers  : Not"},
      {14, "N", "Plot gaps     : Not"},      {14, "Y", "Plot gaps     : Yes"},
      {14, "Space", "Plot gaps     : Auto"},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.item << " " << c.key);
    ASSERT_FALSE(Run(KeysTo(c.item) + "Enter " + c.key));
    EXPECT_EQ(TextFrom(PlotMenuRow(c.item), 50), c.shown);
    EXPECT_TRUE(Highlighted(PlotMenuRow(c.item), 50));
    EXPECT_TRUE(
        Highlighted(PlotMenuRow(c.item), 49 + static_cast<int>(std::string(c.shown).size())));
    EXPECT_EQ(Row(21),
              " ║                                                                            ║");
    EXPECT_EQ(Row(22),
              " ║                                                                            ║");
    EXPECT_NE(Row(24).find("Use arrow keys"), std::string::npos);
  }
}

TEST_F(PlotChoicesTest, AnswersSetTheProgramWideSettings) {
  AddSimpleLine("A", 'Q');
  ASSERT_FALSE(Run(KeysTo(10) + "Enter I Down Down Down Down Enter Y"));  // item 10, then 14
  EXPECT_EQ(program->plot.plotComponents, Components::kInphase);
  EXPECT_EQ(program->plot.axisComponents, (std::array<char, 2>{'I', 'X'}));
  EXPECT_EQ(program->settings.gapMode, 1);
  ASSERT_FALSE(Run(KeysTo(10) + "Enter C"));
  EXPECT_EQ(program->plot.plotComponents, Components::kConductivity);
  EXPECT_EQ(program->plot.axisComponents, (std::array<char, 2>{'C', 'X'}));
  ASSERT_FALSE(Run(KeysTo(10) + "Enter B"));
  EXPECT_EQ(program->plot.axisComponents, (std::array<char, 2>{'C', 'I'}));
}

TEST_F(PlotChoicesTest, InphaseWithdrawsAConductivityOnlyPanelAtOnce) {
  AddSimpleLine("A", 'Q');
  AddSimpleLine("B", 'Q');
  AddSimpleLine("B", 'I');
  ASSERT_FALSE(Run(""));
  EXPECT_EQ(Text(7, 6, 39), "Number of panels      : 2         ");
  ASSERT_FALSE(Run(KeysTo(10) + "Enter I"));
  EXPECT_EQ(Text(7, 6, 39), "Number of panels      : 1         ");
  EXPECT_EQ(program->panels.panelCount, 1);
  EXPECT_EQ(program->panels.panelLines[1][3], 1);
  EXPECT_EQ(program->panels.panelLines[1][2], 0);
}

TEST_F(PlotChoicesTest, PanelCountOfFewerDigitsLeavesNoDigitBehind) {
  // 100 panels, then 1: two digits fewer than the trailing blank covers.
  for (int line = 1; line <= 99; ++line) AddSimpleLine("Q" + std::to_string(line), 'Q');
  AddSimpleLine("I", 'I');
  ASSERT_FALSE(Run(""));
  EXPECT_EQ(Text(7, 6, 39), "Number of panels      : 100       ");
  ASSERT_FALSE(Run(KeysTo(10) + "Enter I"));
  EXPECT_EQ(Text(7, 6, 39), "Number of panels      : 1         ");
}

TEST_F(PlotChoicesTest, PlottedModeWithOneHorizontalLineStartsAtBoth) {
  AddSimpleLine("A", 'Q', 'V');
  AddSimpleLine("B", 'Q', 'H');
  AddSimpleLine("C", 'Q', 'V');
  ASSERT_FALSE(Run(""));
  EXPECT_EQ(TextFrom(11, 50), "Plotted mode  : Both");
  EXPECT_EQ(TextFrom(7, 44).substr(0, 19), "Dipole modes : Both");
  ASSERT_FALSE(Run(KeysTo(9) + "Enter V"));
  EXPECT_EQ(Text(7, 6, 39), "Number of panels      : 2         ");
  ASSERT_FALSE(Run(KeysTo(9) + "Enter H"));
  EXPECT_EQ(Text(7, 6, 39), "Number of panels      : 1         ");
}

TEST_F(PlotChoicesTest, UniformStoreShowsItsOwnLetters) {
  AddSimpleLine("A", 'Q', 'V', '1');
  AddSimpleLine("B", 'Q', 'V', '1');
  ASSERT_FALSE(Run(""));
  EXPECT_EQ(TextFrom(11, 50), "Plotted mode  : Vertical");
  EXPECT_EQ(TextFrom(12, 50), "Components    : Conductivity");
  EXPECT_EQ(TextFrom(13, 50), "Orientations  : 1");
}

}  // namespace
}  // namespace vel::testing
