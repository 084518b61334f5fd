/*
 * Drives the plotter menu with scripted keys and checks the screen, the tones, the returned code
 * and the settings file. Run gives false when the script ends with the menu still open, which
 * leaves the screen to be inspected, and true once an item that leaves has been chosen, after
 * which Saved can read the file. A later Run in the same test starts from what an earlier one
 * saved. Items 1 to 13 form the left column and 14 to 26 the right, both from screen row 8 down.
 */
#include "hardcopy/plotter_menu.h"

#include <gtest/gtest.h>

#include "tests/hardcopy/plotter_menu_fixture.h"

namespace vel::testing {
namespace {

constexpr const char* kWrongInput = "    Wrong input, any key to proceed...  ";

TEST_F(PlotterMenuTest, DefaultsScreenWithoutTheSettingsFile) {
  EXPECT_FALSE(Run(""));
  EXPECT_EQ(Row(2),
            " ║                          VEL72KRT  Plotter Menu                            ║");
  EXPECT_EQ(TextFrom(4, 44), "Length       : 0 , 100");
  EXPECT_EQ(ScreenCells(host->screen(), 4, 6, 33), "Number of line profiles : 2 ");
  EXPECT_EQ(TextFrom(5, 44), "Conductivity : 10 , 30");
  // The sizes follow from a 9 by 7 inch plot with two panels. Each panel takes 10 parts and each
  // gap 1, so 7 / 22 gives a gap of .3181818 and a panel of 3.181818. The margins are (10.25 - 9)
  // / 2 = .625 and (7.5 - 7) / 2 = .25.
  const char* left[] = {"GO TO PLOT",
                        "Width of plot     : 9",
                        "Height of plot    : 7",
                        "Height of panel   : 3.181818",
                        "Height of gap     : .3181818",
                        "Left margin       : .625",
                        "Top margin        : .25",
                        "Length axis level : 10",
                        "Curve window      : Full",
                        "Comments          : None",
                        "Markers           : None",
                        "Smoothing         : 0",
                        "RETURN TO SCREEN PLOT"};
  const char* right[] = {"Output Port      : COM1",
                         "Handshaking      : Hardware",
                         "Title            :",
                         "Title position   : Top",
                         "Types of line    : Default",
                         "Labels position  : Outside",
                         "Profile names    : Inside",
                         "Label size w&h   : .12  .18",
                         "Length axis unit : metres",
                         "Panel box        : N",
                         "Menu units       : Inches",
                         "RETURN TO MAIN MENU",
                         "End program"};
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(TextFrom(8 + i, 48), right[i]) << "row " << 8 + i;
  }
  for (int i = 0; i < 13; ++i) {
    const std::string row = Row(8 + i);
    EXPECT_NE(row.find(left[i]), std::string::npos) << row;
  }
  EXPECT_EQ(CellAt(8, 7).bg, 7) << "GO TO PLOT is highlighted";
  EXPECT_EQ(CellAt(3, 40).ch, 194);
  EXPECT_EQ(CellAt(7, 40).ch, 207);

  // The program is started anew because the second half enters as the LaserJet, whose fresh output
  // port is LPT1 instead of COM1.
  StartProgram();
  EXPECT_FALSE(Run("", 1));
  EXPECT_TRUE(ScreenHas("VEL72KRT  LaserJet Menu"));
  EXPECT_EQ(TextFrom(8, 48), "Output Port      : LPT1");
}

TEST_F(PlotterMenuTest, CentimetresTypedAndShown) {
  // -25.4 is 25.4 cm: 10 inches; the margin follows the width.
  EXPECT_TRUE(
      Run(KeysTo(2) + "Enter \"-25.4\" Enter " + "Up " + KeysTo(24) + "Enter C Down Enter"));
  EXPECT_EQ(result, 1);
  const PlotterSettings s = Saved();
  EXPECT_NEAR(s.width, 10, 1e-5);
  // The margin is (10.25 - 10) / 2 = 0.125 inch, which the second entry shows as .125 x 2.54 =
  // .3175 cm.
  EXPECT_NEAR(s.leftMargin, 0.125, 1e-5);
  EXPECT_EQ(s.menuUnits, "C");
  EXPECT_NE(host->files().hostPath(kPlotterSettingsFile), "");
  // Entered again: shown in centimetres.
  EXPECT_FALSE(Run(""));
  EXPECT_EQ(LeftItem(9), "Width of plot     : 25.4");
  EXPECT_EQ(LeftItem(13), "Left margin       : .3175");
}

TEST_F(PlotterMenuTest, HeightSplitsIntoPanelsAndGaps) {
  AddLine("L3");  // three panels
  // Three panels with their gaps make 33 parts: 6.6 / 33 = .2 for the gap, ten times that for a
  // panel, and (7.5 - 6.6) / 2 = .45 for the top margin.
  EXPECT_FALSE(Run(KeysTo(3) + "Enter \"6.6\" Enter"));
  EXPECT_EQ(LeftItem(11), "Height of panel   : 2");
  EXPECT_EQ(LeftItem(12), "Height of gap     : .2");
  EXPECT_EQ(LeftItem(14), "Top margin        : .45");
  // A new panel height sets the height from the panels and gaps.
  StartProgram();
  AddLine("L3");
  // The gap stays at its fresh 7 / 33 = .212121, and each of the three panels counts with one gap:
  // 3 x (1 + .212121) = 3.636364.
  EXPECT_FALSE(Run(KeysTo(4) + "Enter \"1\" Enter"));
  EXPECT_EQ(LeftItem(10), "Height of plot    : 3.636364");
}

TEST_F(PlotterMenuTest, SizesThatCannotBeTakenAreRefused) {
  struct Case {
    int item;
    const char* answer;
  };
  // Zero, an empty answer, letters, a huge number and a huge negative one, which would be
  // centimetres, all get the same refusal.
  for (const Case& c :
       {Case{2, "0"}, Case{3, ""}, Case{4, "abc"}, Case{2, "1e30"}, Case{6, "-9999"}}) {
    SCOPED_TRACE(c.answer);
    StartProgram();
    const std::string ask = KeysTo(c.item) + "Enter \"" + c.answer + "\" Enter";
    EXPECT_FALSE(Run(ask));
    EXPECT_EQ(ScreenCells(host->screen(), 24, 20, 59), kWrongInput);
    EXPECT_EQ(TonesOf(700), 1);
    EXPECT_EQ(TonesOf(300), 1);
    EXPECT_EQ(CellAt(24, 20).fg, 0);
    EXPECT_EQ(CellAt(24, 20).bg, 7);  // a bright background shows as light grey
    // Any key, and the question again, which now takes 2.
    EXPECT_FALSE(Run(ask + " Space \"2\" Enter"));
    EXPECT_FALSE(ScreenHas("Wrong input"));
    // Item n stands on row 7 + n, so one expression finds whichever size was asked for.
    const std::string item = LeftItem(7 + c.item);
    EXPECT_EQ(item.substr(item.size() - 3), ": 2") << item;
  }
}

TEST_F(PlotterMenuTest, EscapeLeavesATypedValueAsItWas) {
  EXPECT_FALSE(Run(KeysTo(2) + "Enter \"4\" Esc"));
  EXPECT_FALSE(ScreenHas("Wrong input"));
  EXPECT_EQ(LeftItem(9), "Width of plot     : 9");
  EXPECT_FALSE(Run(KeysTo(9) + "Enter \"5\" Esc"));
  EXPECT_EQ(LeftItem(16), "Curve window      : Full");
  // The label size is asked as two answers. Enter has already taken the width .3 when Esc drops
  // the height question, so only the height keeps its old .18.
  EXPECT_FALSE(Run(KeysTo(21) + "Enter \".3\" Enter Esc"));
  EXPECT_EQ(TextFrom(15, 48), "Label size w&h   : .3  .18");
}

TEST_F(PlotterMenuTest, PenAndLineTypeOfASelectedClass) {
  // Mode V, orientation 1 and conductivity alone: one class to ask for.
  const std::string ask = KeysTo(18) + "Enter S ";
  EXPECT_FALSE(Run(ask));
  EXPECT_TRUE(ScreenHas("Current configuration is  PEN: 1   and LINE TYPE: 1"));
  EXPECT_TRUE(ScreenHas("New PEN & LINE TYPE for Conductivity, Mode V, Pos 1 (default above) :"));
  // The solid type is typed and shown as 1 but stored as 7. A typed 7 is therefore refused, while
  // the 1 in "25,1" below is accepted and saved as kSolidLineType.
  EXPECT_FALSE(Run(ask + "\"3,7\" Enter"));
  EXPECT_TRUE(ScreenHas("Wrong input, any key to proceed"));
  EXPECT_TRUE(Run(ask + "\"3,7\" Enter Space \"25,1\" Enter " + LeaveFrom(18)));
  EXPECT_EQ(result, 1);
  const PlotterSettings s = Saved();
  EXPECT_EQ(s.lineTypes, "S");
  EXPECT_EQ(s.tables.pen[1][1], 1) << "a pen outside 1-20 becomes 1";
  EXPECT_EQ(s.tables.lineType[1][1], kSolidLineType) << "type 1 is kept as 7";

  // This run begins with the pen and type saved by the previous one and replaces both.
  EXPECT_TRUE(Run(ask + "\"4,3\" Enter " + LeaveFrom(18)));
  EXPECT_EQ(Saved().tables.pen[1][1], 4);
  EXPECT_EQ(Saved().tables.lineType[1][1], 3);
  // The default-setting answer.
  EXPECT_TRUE(Run(KeysTo(18) + "Enter D " + LeaveFrom(18)));
  EXPECT_EQ(Saved().lineTypes, "D");
  EXPECT_EQ(Saved().tables.lineType[2][1], 6);
  EXPECT_EQ(Saved().tables.pen[1][1], 3);
  EXPECT_EQ(Saved().tables.pen[1][2], 1);
}

// With P the first index of the tables is the line number, not the class. The fixture has two
// lines, so two questions come: "2,2" answers L1 and the bare Enter answers L2, which keeps its
// fresh pen 2.
TEST_F(PlotterMenuTest, SpecifiedPerLineAsksEveryLineOfItsPanels) {
  EXPECT_FALSE(Run(KeysTo(18) + "Enter P"));
  EXPECT_TRUE(ScreenHas("New PEN & LINE TYPE for Line L1(C/V/1) (default above) :"));
  EXPECT_TRUE(Run(KeysTo(18) + "Enter P \"2,2\" Enter Enter " + LeaveFrom(18)));
  const PlotterSettings s = Saved();
  EXPECT_EQ(s.lineTypes, "P");
  EXPECT_EQ(s.tables.pen[1][1], 2);
  EXPECT_EQ(s.tables.lineType[1][1], 2);
  EXPECT_EQ(s.tables.pen[2][1], 2) << "an empty answer keeps the pen";
  EXPECT_EQ(s.tables.pen[3][1], 1) << "a line not asked for gets pen 1";
  EXPECT_EQ(s.tables.lineType[3][1], kSolidLineType);
}

// Each case opens one item, answers it and compares the text on its row. An answer of two single
// keys, such as "x p", holds a key the item refuses with a tone of 100, then one it takes.
TEST_F(PlotterMenuTest, OneKeyItemsAndTheirRefusals) {
  struct Case {
    int item;
    const char* keys;
    int row, col;
    const char* shown;
  };
  const Case cases[] = {
      {10, "x p", 17, 7, "Comments          : Mark and Print"},
      {11, "P", 18, 7, "Markers           : Plot"},
      {12, "7", 19, 7, "Smoothing         : 7"},
      {9, "\"10\" Enter", 16, 7, "Curve window      : 10%"},
      {9, "\"f\" Enter", 16, 7, "Curve window      : Full"},
      {14, "9 3", 8, 48, "Output Port      : LPT1"},
      {15, "S", 9, 48, "Handshaking      : Software"},
      {17, "b", 11, 48, "Title position   : Bottom"},
      {19, "v", 13, 48, "Labels position  : V-out, H-in"},
      {20, "Enter", 14, 48, "Profile names    : Inside"},
      {22, "F", 16, 48, "Length axis unit : feet"},
      {22, "q", 16, 48, "Length axis unit : None"},
      {23, "Z Y", 17, 48, "Panel box        : Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    StartProgram();
    EXPECT_FALSE(Run(KeysTo(c.item) + "Enter " + c.keys));
    EXPECT_EQ(c.col == 7 ? LeftItem(c.row) : TextFrom(c.row, c.col), c.shown);
    // Recognises the two-key cases by their form, three characters with a blank in the middle, so
    // a new case written like that is expected to sound one refusal.
    const bool refused = std::string(c.keys).size() == 3 && c.keys[1] == ' ';
    EXPECT_EQ(TonesOf(100), refused ? 1 : 0);
  }
}

TEST_F(PlotterMenuTest, LaserJetKeepsHardwareHandshaking) {
  EXPECT_FALSE(Run(KeysTo(15) + "Enter", 1));
  EXPECT_TRUE(ScreenHas("Hardware handshaking is valid for all"));
  EXPECT_FALSE(Run("S"));
  EXPECT_EQ(TextFrom(9, 48), "Handshaking      : Hardware");
}

TEST_F(PlotterMenuTest, TitleWithACommaComesBackAtTheNextEntry) {
  const std::string typed = KeysTo(16) + "Enter \"\\\"North\\\", line 5\" Enter ";
  EXPECT_FALSE(Run(typed));
  EXPECT_EQ(TextFrom(10, 48), "Title            : \"North\", l");  // its first 10 characters
  // Left goes from item 16 to item 3. The twelve Downs of KeysTo(13) are counted from item 1 and
  // so go two steps too far, which the two Ups take back before Enter.
  EXPECT_TRUE(Run(typed + "Left " + KeysTo(13) + "Up Up Enter"));  // RETURN TO SCREEN PLOT
  EXPECT_EQ(result, 6);
  EXPECT_EQ(Saved().title, "\"North\", line 5");
  EXPECT_FALSE(Run(KeysTo(16) + "Enter"));
  // The title stands centred, from column 32 for its 15 characters.
  EXPECT_EQ(TextFrom(22, 3), "Current title :" + std::string(14, ' ') + "\"North\", line 5");
}

// Ending the program also saves the settings. The code is 2, the same number Run passes in as the
// kind, so the cleared screen is checked as well.
TEST_F(PlotterMenuTest, EndProgramClearsTheScreen) {
  EXPECT_TRUE(Run(KeysTo(26) + "Enter"));
  EXPECT_EQ(result, 2);
  EXPECT_EQ(ScreenText().find_first_not_of(" \n"), std::string::npos);
  EXPECT_TRUE(dir.exists(kPlotterSettingsFile));
}

}  // namespace
}  // namespace vel::testing
