/*
 * Draws the printer plot menu: a header with counts and ranges above two columns of ten items.
 * Grid gives the menu runner the cell layout and the highlighted texts, while RowOf and ColOf
 * compute the same cells for drawing, so both rest on the same constants. DrawMenuScreen builds
 * everything from a cleared screen; RedrawItems renews only the item rows and their highlight.
 */
#include "hardcopy/printer_plot_menu_screen.h"

#include "core/number_text.h"

namespace vel::printer_menu {
namespace {

std::string Number(float value) {
  return NumberOutput(value);
}

std::string Length(const PrinterPlotSettings& s, float inches) {
  return Number(InMenuUnit(s, inches));
}

// Items 1 and 11 share row 10, items 10 and 20 share row 19.
int RowOf(int item) {
  return kFirstRow + (item - 1) % kPerColumn;
}
int ColOf(int item) {
  return item <= kPerColumn ? kFirstCol : kSecondCol;
}

void DrawHeader(Vel72k& program) {
  ConsoleKit& kit = program.kit;
  const ProfileStore& store = program.store;
  const ScreenPlotSettings& plot = program.plot;
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.ShowCentred("***  VEL72KRT   Printer Plot Menu  ***", 2);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  // The divider in column 40 runs from row 3 to row 8 and has its own characters at both ends,
  // printed over whatever the frame left there.
  kit.PrintAt(3, 40, "\xC2");
  for (int row = 4; row <= 7; ++row) kit.PrintAt(row, 40, "\xB3");
  kit.PrintAt(8, 40, "\xCF");
  kit.PrintAt(4, 13, "Whole plot");
  kit.PrintAt(4, 53, "Panel scale");
  kit.PrintAt(5, 6, "Number of profile lines :" + Number(store.profileCount));
  // Comment points are included in pointCount, so they are taken off: 500 points with 20 comments
  // show as 480.
  kit.PrintAt(6, 6,
              "Number of data points   :" +
                  Number(static_cast<float>(store.pointCount - store.commentCount)));
  kit.PrintAt(7, 6, "Number of panels        :" + Number(program.panels.panelCount));
  kit.PrintAt(5, 44, "Length       :" + Number(plot.lengthMin) + "," + Number(plot.lengthMax));
  kit.PrintAt(6, 44, "Conductivity :" + Number(plot.condMin) + "," + Number(plot.condMax));
  kit.PrintAt(7, 44, "Inphase      :" + Number(plot.inphaseMin) + "," + Number(plot.inphaseMax));
}

}  // namespace

const std::vector<std::string>& Labels() {
  // The index is the item number, so the order must follow the item constants. Each text also
  // repeats the start of its row in ItemText, so that the highlight lies exactly over the label.
  static const std::vector<std::string> kLabels = {
      "",
      "GO TO PLOT",
      "Width of plot",
      "Height of plot",
      "Height of panel",
      "Height of gap",
      "Left margin",
      "Top  margin",
      "Horiz. axis level",
      "Comments",
      "RETURN TO SCREEN PLOT",
      "Title",
      "Title position",
      "Line names",
      "Labels position",
      "Horiz. axis unit",
      "Panel box",
      "Menu units",
      "Printer",
      "RETURN TO MAIN MENU",
      "End program",
  };
  return kLabels;
}

MenuGrid Grid() {
  // The grid holds a pointer to the label list; that list is static, so the pointer stays valid
  // after the return.
  return {kFirstRow, kFirstCol, kSecondCol, kPerColumn, &Labels()};
}

float InMenuUnit(const PrinterPlotSettings& s, float inches) {
  return s.centimetres() ? inches * 2.54f : inches;
}

std::string ItemText(const PrinterPlotSettings& s, int item) {
  switch (item) {
    case item::kWidth:
      return "Width of plot     :" + Length(s, s.width);
    case item::kHeight:
      return "Height of plot    :" + Length(s, s.height);
    case item::kPanelHeight:
      return "Height of panel   :" + Length(s, s.panelHeight);
    case item::kGap:
      return "Height of gap     :" + Length(s, s.gap);
    case item::kLeftMargin:
      return "Left margin       :" + Length(s, s.leftMargin);
    case item::kTopMargin:
      return "Top  margin       :" + Length(s, s.topMargin);
    case item::kAxisLevel:
      // A level is a value of the plotted component, not a length, so the menu unit does not apply
      // to it.
      return "Horiz. axis level :" + Number(s.axisLevel);
    case item::kComments:
      return std::string("Comments          : ") + (s.commentMarks == "Y" ? "Mark" : "None");
    case item::kTitle:
      // The prefix takes 19 characters, so 10 of the title make 29 and stay within the 31 cells
      // that RedrawItems blanks.
      return "Title            : " + s.title.substr(0, 10);
    case item::kTitlePosition:
      return "Title position   : " + s.titlePosition + " / " + s.titleCentring + " / " +
             s.titleCondensed;
    case item::kLineNames:
      return "Line names       : " + s.lineNames;
    case item::kLabels:
      return "Labels position  : " + s.labelsPosition;
    case item::kAxisUnit:
      return "Horiz. axis unit : " + s.axisUnit;
    case item::kPanelBox:
      return "Panel box        : " + s.panelBox;
    case item::kMenuUnits:
      return std::string("Menu units       : ") + (s.centimetres() ? "centimeters" : "inches");
    case item::kPrinter:
      // The paper width is shown in inches whatever the menu unit is.
      return "Printer          : " + s.printerName() + " /" + Number(s.paperWidth);
    default:
      // Items without a value show their plain label; at() throws for a number outside the list.
      return Labels().at(static_cast<size_t>(item));
  }
}

void DrawMenuScreen(Vel72k& program, const PrinterPlotSettings& s) {
  ConsoleKit& kit = program.kit;
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.screen().clear();
  kit.DrawScreenFrame(8, 20, 0, 3, 0, 0);
  DrawHeader(program);
  RedrawItems(program, s, item::kGoToPlot);
  kit.ClearRows(21, 23);
  kit.ShowAnswerPrompt(24, 0);
}

void RedrawItems(Vel72k& program, const PrinterPlotSettings& s, int highlighted) {
  ConsoleKit& kit = program.kit;
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  for (int item = 1; item <= kItems; ++item) {
    const int row = RowOf(item), col = ColOf(item);
    // Blanking first removes the tail of a longer old value. 33 cells from column 7 end at column
    // 39, and 31 from column 48 end at column 78.
    kit.PrintAt(row, col, std::string(item <= kPerColumn ? 33 : 31, ' '));
    kit.PrintAt(row, col, ItemText(s, item));
  }
  const MenuGrid grid = Grid();
  // The highlight comes last because blanking the rows above would wipe it out.
  kit.ShowHighlight(grid, {highlighted, RowOf(highlighted), ColOf(highlighted)});
}

}  // namespace vel::printer_menu
