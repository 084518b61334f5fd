/*
 * Paints the merge menu and turns the settings into the text shown beside each item. The item
 * number ties it together: it indexes GpsMenuLabels, selects the text in GpsMenuValue and gives
 * the row, so item 13 lands on row 17. DrawGpsMenuScreen paints everything, RedrawGpsMenuItem
 * repairs the screen after one item's dialogue, and both finish with the highlight, which goes
 * over the plain text. ShowGpsFormatNote is the one function here that changes the settings.
 */
#include "gps/gps_menu_screen.h"

#include <initializer_list>

#include "core/number_text.h"

namespace vel {
namespace {

constexpr int kLabelWidth = 27;

const char* OutputFormatText(char format) {
  switch (format) {
    case 'A':
      return "Generic ASCII XYZ file";
    case 'S':
      return "SURFER format";
    default:
      return "GEOSOFT format";
  }
}

// The three texts are padded to 12 characters, so that each fully covers whichever was drawn
// before it.
const char* ComponentsText(Components components) {
  switch (components) {
    case Components::kConductivity:
      return "Conductivity";
    case Components::kInphase:
      return "Inphase     ";
    default:
      return "Both        ";
  }
}

void DrawItem(Vel72k& program, const GpsMergeSettings& settings, int item) {
  const int row = kGpsMenuFirstRow + item - 1;
  const std::string& label = GpsMenuLabels()[static_cast<size_t>(item)];
  // Items 1 to 10 are settings and have a value; 11 to 13 are commands, for which GpsMenuValue
  // gives an empty text.
  if (item <= 10) {
    program.kit.ShowPaddedField(label, kLabelWidth, ": ", GpsMenuValue(settings, item), row,
                                kGpsMenuCol);
  } else {
    program.kit.PrintAt(row, kGpsMenuCol, label);
  }
}

// The note in a box over rows top to bottom, columns 5 to 75; a key ends it.
void ShowNote(ConsoleKit& kit, int top, int bottom, std::initializer_list<const char*> lines) {
  // The block is saved before the box is drawn, and the same call with true puts it back after the
  // key; both must name the same rows and columns.
  kit.SaveScreenBlock(top, bottom, 5, 75, false);
  kit.SetTextColour(colour::kRed, colour::kLightGrey);
  kit.DrawSingleBox(top, 5, bottom, 75);
  int row = top + 1;
  // The lines fill the rows from top + 1, so bottom - top - 1 must not be less than their count: a
  // box over rows 16 to 20 holds three.
  for (const char* line : lines) kit.ShowCentred(line, row++);
  kit.WaitForKey();
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.SaveScreenBlock(top, bottom, 5, 75, true);
}

}  // namespace

// The table is static because GpsMenuGrid hands out its address. The empty entry 0 lets item
// numbers index it directly.
const std::vector<std::string>& GpsMenuLabels() {
  static const std::vector<std::string> kLabels = {
      "",
      "Name of file to be created",
      "Name of TR72K (.K72) file",
      "Name of GPS file",
      "Format of created file",
      "Format of GPS file",
      "Time Column",
      "Time Shift (seconds)",
      "Dipole Mode",
      "Instrument Orientation",
      "Components",
      "C R E A T E   F I L E",
      "RETURN TO MAIN MENU",
      "End program",
  };
  return kLabels;
}

MenuGrid GpsMenuGrid() {
  return {kGpsMenuFirstRow, kGpsMenuCol, 0, kGpsMenuItems, &GpsMenuLabels()};
}

std::string GpsMenuValue(const GpsMergeSettings& settings, int item) {
  switch (item) {
    case 1:
      return settings.outputName;
    case 2:
      return settings.dataFileName;
    case 3:
      return settings.gpsFileName;
    case 4:
      return OutputFormatText(settings.outputFormat);
    case 5:
      return GpsFormatLabel(settings.gpsFormat);
    case 6:
      return settings.timeColumn ? "Yes" : "No";
    case 7:
      return TrimmedNumberText(settings.timeShift);
    case 8:
      return settings.dipoleMode == DipoleMode::kHorizontal ? "Horizontal Mode" : "Vertical Mode  ";
    case 9:
      return settings.orientation == Orientations::kSecond ? "2" : "1";
    case 10:
      return ComponentsText(settings.components);
    default:
      return "";
  }
}

void DrawGpsMenuScreen(Vel72k& program, const GpsMergeSettings& settings) {
  ConsoleKit& kit = program.kit;
  kit.OpenMenuScreen(4, 18, 0, 23, 0, 0);
  kit.ClearRows(19, 22);
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.ShowCentred("*****   VEL72KRT   Create XYZ file from TR72K and GPS files   *****", 2);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  for (int item = 1; item <= kGpsMenuItems; ++item) DrawItem(program, settings, item);
  kit.ShowAnswerPrompt(24, 0);
  const MenuGrid grid = GpsMenuGrid();
  kit.ShowHighlight(grid, MenuHighlight::First(grid));
}

void RedrawGpsMenuItem(Vel72k& program, const GpsMergeSettings& settings, int item) {
  ConsoleKit& kit = program.kit;
  const int row = kGpsMenuFirstRow + item - 1;
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ClearRows(19, 22);
  // The name fields of items 2 and 3 run over the frame's right side.
  for (int answerRow = 19; answerRow <= 22; ++answerRow) kit.PrintAt(answerRow, 79, "\xBA ");
  // Wiping the whole row first removes the tail of an old value that was longer than the new one.
  kit.ClearRows(row, row);
  DrawItem(program, settings, item);
  kit.ShowAnswerPrompt(24, 0);
  const MenuGrid grid = GpsMenuGrid();
  kit.ShowHighlight(grid, {item, row, kGpsMenuCol});
}

void ShowGpsFormatNote(Vel72k& program, GpsMergeSettings& settings) {
  // One flag serves both formats: after either note has been shown, neither appears again for
  // these settings. Choosing a format without a note leaves the flag alone.
  if (settings.noteShown) return;
  if (settings.gpsFormat == GpsFormat::kPathfinderWindows) {
    ShowNote(program.kit, 16, 20,
             {"Assumed format of Pathfinder Office (Windows) export ASCII file:",
              "{Feature Name}{Easting}{Northing}{GPS Time}", "press any key to continue..."});
    settings.noteShown = true;
  } else if (settings.gpsFormat == GpsFormat::kNmea) {
    ShowNote(program.kit, 16, 22,
             {"Positions are given as in GGA message as Longitude and Latitude",
              "in format DDDMM.MMMMMMM, it is the user responsibility to properly",
              "use this format (see NMEA Data Message Commands documentation).",
              "(negative Longitude - sector W, negative Latitude - sector S)",
              "press any key to continue..."});
    settings.noteShown = true;
  }
}

}  // namespace vel
