/*
 * Draws the plotter menu's items in two columns, each as a label, padding and the current value.
 * DrawPlotterItems walks the item numbers, has ItemText build each text from the settings, then
 * fits it to its column. Items without a value take their text from PlotterItemLabels, so the
 * numbers in ItemText's switch and the positions in that list must stay in step. Sizes, gap and
 * margins are stored in inches and pass through Shown, which turns them into the menu's unit.
 */
#include <string>
#include <vector>

#include "core/number_text.h"
#include "hardcopy/plotter_menu_parts.h"

namespace vel {
namespace {

// What an item's text may take of its column: the left one up to the
// right column's start, the right one up to the frame.
constexpr int kLeftWidth = 40;
constexpr int kRightWidth = 31;

std::string Shown(const PlotterSettings& s, float inches) {
  return NumberOutput(InMenuUnits(s, inches));
}

// Pairs letters and names by position, so both need the same order and `letters` at least as many
// entries as `names`, which must not be empty. A text that matches nothing, or is not exactly one
// letter, gives the last name: with "TBN", "B" gives "Bottom" and "X" gives "None".
std::string Choice(const std::string& letter, std::string_view letters,
                   std::initializer_list<const char*> names) {
  size_t i = 0;
  for (const char* name : names) {
    if (letter.size() == 1 && letters[i] == letter[0]) return name;
    ++i;
  }
  return *std::prev(names.end());
}

std::string CommentsText(const std::string& c) {
  if (c == "P" || c == "p") return "Mark and Print";
  if (c == "M" || c == "m") return "Mark";
  return "None";
}

// The full text of an item: its label, padding and value.
std::string ItemText(const PlotterSettings& s, int item) {
  switch (item) {
    case 2:
      return "Width of plot     :" + Shown(s, s.width);
    case 3:
      return "Height of plot    :" + Shown(s, s.height);
    case 4:
      return "Height of panel   :" + Shown(s, s.panelHeight);
    case 5:
      return "Height of gap     :" + Shown(s, s.gap);
    case 6:
      return "Left margin       :" + Shown(s, s.leftMargin);
    case 7:
      return "Top margin        :" + Shown(s, s.topMargin);
    case 8:
      // Printed as stored, without the unit conversion of the lengths above.
      return "Length axis level :" + NumberOutput(s.lengthAxisLevel);
    case 9:
      return "Curve window      : " + (s.curveWindow == "F" ? "Full" : s.curveWindow + "%");
    case 10:
      return "Comments          : " + CommentsText(s.comments);
    case 11:
      // Both 1 and -1 read "Plot"; the side of the axis is not shown.
      return std::string("Markers           : ") + (s.markers != 0 ? "Plot" : "None");
    case 12:
      return "Smoothing         :" + NumberOutput(s.smoothing);
    case 14:
      // Four characters drop the colon: "COM1:" shows as "COM1".
      return "Output Port      : " + s.outputPort.substr(0, 4);
    case 15:
      return "Handshaking      : " + Choice(s.handshaking, "HS", {"Hardware", "Software"});
    case 16:
      return "Title            : " + s.title.substr(0, 10);
    case 17:
      return "Title position   : " + Choice(s.titlePosition, "TBN", {"Top", "Bottom", "None"});
    case 18:
      return "Types of line    : " +
             Choice(s.lineTypes, "DSP", {"Default", "Selected", "Specified"});
    case 19:
      return "Labels position  : " +
             Choice(s.labelsPosition, "OIVH", {"Outside", "Inside", "V-out, H-in", "V-in, H-out"});
    case 20:
      return "Profile names    : " + Choice(s.profileNames, "ION", {"Inside", "Outside", "None"});
    case 21:
      return "Label size w&h   :" + NumberOutput(s.labelWidth) + NumberOutput(s.labelHeight);
    case 22:
      return "Length axis unit : " + s.lengthUnit;
    case 23:
      return "Panel box        : " + s.panelBox;
    case 24:
      return "Menu units       : " + std::string(s.centimetres() ? "Centimetres" : "Inches");
    default:
      // Items 1, 13, 25 and 26 end here. The index is not checked, so `item` must lie within the
      // label list.
      return PlotterItemLabels()[static_cast<size_t>(item)];
  }
}

}  // namespace

// The empty entry at 0 lets item numbers, which start at 1, index the list directly. The list is
// built once, so the returned reference stays valid.
const std::vector<std::string>& PlotterItemLabels() {
  static const std::vector<std::string> labels = {
      "",
      "GO TO PLOT",
      "Width of plot",
      "Height of plot",
      "Height of panel",
      "Height of gap",
      "Left margin",
      "Top margin",
      "Length axis level",
      "Curve window",
      "Comments",
      "Markers",
      "Smoothing",
      "RETURN TO SCREEN PLOT",
      "Output Port",
      "Handshaking",
      "Title",
      "Title position",
      "Types of line",
      "Labels position",
      "Profile names",
      "Label size w&h",
      "Length axis unit",
      "Panel box",
      "Menu units",
      "RETURN TO MAIN MENU",
      "End program",
  };
  return labels;
}

void DrawPlotterItems(PlotterMenuState& menu) {
  ConsoleKit& kit = menu.program.kit;
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  for (int item = 1; item <= plotter_menu::kItems; ++item) {
    const bool left = item <= plotter_menu::kPerColumn;
    // The remainder starts the second column at the top again: item kPerColumn + 1 gives 0 and
    // lands on kFirstRow.
    const int row = plotter_menu::kFirstRow + (item - 1) % plotter_menu::kPerColumn;
    const int col = left ? plotter_menu::kFirstCol : plotter_menu::kSecondCol;
    // Cut so a long value never runs into the other column or the frame.
    const size_t width = left ? kLeftWidth : kRightWidth;
    std::string text = ItemText(menu.settings, item).substr(0, width);
    // Blanks up to the full width overwrite what a longer earlier value left on the screen.
    text.resize(width, ' ');
    kit.PrintAt(row, col, text);
  }
}

}  // namespace vel
