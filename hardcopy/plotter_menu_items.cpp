/*
 * Asks the user for the value of one menu item and stores it in the menu's settings.
 * AskPlotterItem picks the dialogue by item number; the dialogue shows its note and question,
 * reads a key or a typed line and changes the settings once the answer is accepted. Most refused
 * answers bring a beep or the wrong-input message and the question again, while some one-key
 * questions take a default instead. The prompt and question rows are cleared at the end, and the
 * caller redraws the item values.
 */
#include <cctype>
#include <cmath>
#include <string>

#include "core/number_text.h"
#include "hardcopy/plotter_menu_parts.h"

namespace vel {
namespace {

using namespace plotter_menu;
constexpr float kCmPerInch = 2.54f;
constexpr int kNumberLength = 14;

// The row is cleared first so that a shorter question leaves nothing of a longer one. Column 0
// asks for centred text.
void Question(ConsoleKit& kit, int col, std::string_view text) {
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ClearRow(kQuestionRow, 1);
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  if (col > 0)
    kit.PrintAt(kQuestionRow, col, text);
  else
    kit.ShowCentred(text, kQuestionRow);
}

// The row is not cleared here. The note stays while a question is repeated, until AskPlotterItem
// clears it.
void Note(ConsoleKit& kit, std::string_view text) {
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.ShowCentred(text, kPromptRow);
}

// The extended key code is dropped; callers recognise Esc from the returned text through IsEsc.
std::string Answer(ConsoleKit& kit, int maxLen) {
  int extKey = 0;
  std::string typed = kit.EditTextLine(maxLen, colour::kWhite, colour::kBlack, extKey);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  return typed;
}

// Asks one key until it is one of `accepted` ('\r' for Enter).
char AskKey(ConsoleKit& kit, int col, std::string_view question, std::string_view accepted,
            bool upper) {
  for (;;) {
    Question(kit, col, question);
    const char key = ReadAnswerKey(kit, upper);
    // '\0' stands for an extended key and is refused before the search. With upper set the key
    // arrives as a capital, so accepted must list capitals.
    if (key != '\0' && accepted.find(key) != std::string_view::npos) return key;
    kit.Beep(tone::kPlotRefusal);
  }
}

// One size question. The member pointer lets AskSize and ApplySize handle all six sizes with the
// same code.
struct SizeItem {
  int col;
  const char* question;
  float PlotterSettings::*field;
  bool mayBeZero;
};

// The table is in item order from 2, so item 4 finds entry 2, the panel height. Null for other
// items is also how AskPlotterItem tells whether an item is a size.
const SizeItem* SizeItemOf(int item) {
  static const SizeItem items[] = {
      {27, "Enter width of the plot :", &PlotterSettings::width, false},
      {27, "Enter height of the plot :", &PlotterSettings::height, false},
      {27, "Enter height of one panel :", &PlotterSettings::panelHeight, false},
      {22, "Enter height of gap between panels :", &PlotterSettings::gap, true},
      {30, "Enter left margin :", &PlotterSettings::leftMargin, true},
      {31, "Enter top margin :", &PlotterSettings::topMargin, true},
  };
  return item >= 2 && item <= 7 ? &items[item - 2] : nullptr;
}

// Applies a size; false when the plot would not be one a plotter takes.
bool ApplySize(PlotterMenuState& menu, int item, float inches) {
  PlotterSettings& s = menu.settings;
  // With no panels the sums below count one.
  const int count = std::max<int>(menu.program.panels.panelCount, 1);
  // Changes are tried on a copy, so a refused size leaves the settings as they were.
  PlotterSettings next = s;
  next.*(SizeItemOf(item)->field) = inches;
  // A new width centres the plot on the page and so replaces a left margin entered before.
  if (item == 2) next.leftMargin = (kPageWidthInches - inches) / 2;
  if (item == 3) {
    next.DerivePanels(count);
    next.DeriveTopMargin();
  }
  // The height follows from its parts, with a gap counted below every panel, the last included: 3
  // panels of 2 inches with gaps of 0.5 give 7.5.
  if (item == 4 || item == 5) next.height = count * next.panelHeight + count * next.gap;
  // Written as a negated comparison so that NaN is refused as well.
  if (!(next.height <= kLargestLengthInches)) return false;
  s = next;
  return true;
}

// Only for items that SizeItemOf knows, as its result is used without a null check.
void AskSize(PlotterMenuState& menu, int item) {
  ConsoleKit& kit = menu.program.kit;
  const SizeItem& size = *SizeItemOf(item);
  Note(kit, "Positive values for inches and negative for cm.");
  for (;;) {
    Question(kit, size.col, size.question);
    const std::string typed = Answer(kit, kNumberLength);
    if (IsEsc(typed)) return;  // Esc leaves the size as it was
    const double v = LeadingNumber(typed);
    // The sign chooses the unit: -5.08 is 5.08 cm, which is 2 inches.
    const double inches = v >= 0 ? v : -v / kCmPerInch;
    // Zero passes only for the gap and the margins; a plot or panel needs some extent.
    const bool fits = inches <= kLargestLengthInches && (size.mayBeZero || inches != 0);
    // A value that fits by itself can still be refused by ApplySize, when the panels and gaps add
    // up to too great a height.
    if (fits && ApplySize(menu, item, static_cast<float>(inches))) return;
    ShowWrongInput(kit, kAnswerRow);
    // ShowWrongInput has blanked this row, so the prompt is put back before the next try.
    kit.ShowAnswerPrompt(kAnswerRow, 1);
  }
}

// The level must keep the axis near its panels: within ten ranges of the
// component's range.
void AskAxisLevel(PlotterMenuState& menu) {
  ConsoleKit& kit = menu.program.kit;
  const ScreenPlotSettings& plot = menu.program.plot;
  const bool inphase = plot.plotComponents == Components::kInphase;
  const double low = inphase ? plot.inphaseMin : plot.condMin;
  const double high = inphase ? plot.inphaseMax : plot.condMax;
  // A range of 0 to 50 admits levels from -500 to 550. A range narrower than 1 counts as 1, so
  // that some room is left.
  const double room = 10 * std::max(std::abs(high - low), 1.0);
  Note(kit, "It applies only to left axis in case when panel box is not plotted");
  for (;;) {
    Question(kit, 21, "Enter value for depth axis level :");
    const std::string typed = Answer(kit, kNumberLength);
    if (IsEsc(typed)) return;
    const double v = LeadingNumber(typed);
    if (v >= low - room && v <= high + room) {
      menu.settings.lengthAxisLevel = static_cast<float>(v);
      return;
    }
    ShowWrongInput(kit, kAnswerRow);
    kit.ShowAnswerPrompt(kAnswerRow, 1);
  }
}

void AskCurveWindow(PlotterMenuState& menu) {
  ConsoleKit& kit = menu.program.kit;
  for (;;) {
    Question(kit, 6, "Window for curves  (F)ull or (0)%, (5)%, (10)% etc.  (default is F) :");
    const std::string typed = Answer(kit, 6);
    if (IsEsc(typed)) return;
    // The sign is dropped, so -5 means 5%.
    const double v = std::abs(LeadingNumber(typed));
    // Just the exact text "0" means a 0% window; anything else that reads as 0 takes the default
    // F.
    if (v == 0 && typed != "0") {
      menu.settings.curveWindow = "F";
      return;
    }
    // A window of more than ten panel heights round a panel is no window.
    if (v <= 1000) {
      // The percentage is kept as text because the same field also holds "F".
      menu.settings.curveWindow = TrimmedNumberText(static_cast<float>(v));
      return;
    }
    ShowWrongInput(kit, kAnswerRow);
    kit.ShowAnswerPrompt(kAnswerRow, 1);
  }
}

void AskLabelSize(PlotterMenuState& menu) {
  ConsoleKit& kit = menu.program.kit;
  Note(kit, "Default is height .18 cm and width .12 cm");
  struct Part {
    const char* question;
    float PlotterSettings::*field;
    float fallback;
  };
  const Part parts[] = {
      {"Enter width of label character in cm (default is .12) :", &PlotterSettings::labelWidth,
       0.12f},
      {"Enter height of label character in cm (default is .18) :", &PlotterSettings::labelHeight,
       0.18f},
  };
  // Each part is stored as soon as it is accepted, so Esc at the height keeps a width just
  // entered.
  for (const Part& part : parts) {
    for (;;) {
      Question(kit, 10, part.question);
      const std::string typed = Answer(kit, kNumberLength);
      if (IsEsc(typed)) return;
      const double v = std::abs(LeadingNumber(typed));
      if (v <= kLargestLabelCm) {
        // Zero selects the default, as a character needs some size.
        menu.settings.*(part.field) = v == 0 ? part.fallback : static_cast<float>(v);
        break;
      }
      ShowWrongInput(kit, kAnswerRow);
      kit.ShowAnswerPrompt(kAnswerRow, 1);
    }
  }
}

void AskTitle(PlotterMenuState& menu) {
  ConsoleKit& kit = menu.program.kit;
  // Shown from column 19 at the earliest, 59 characters end at column 77. Only the display is cut,
  // not the stored title.
  const std::string shown = menu.settings.title.substr(0, 59);
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.PrintAt(kPromptRow, 3, "Current title : ");
  const int centred =
      static_cast<int>(RoundHalfEven((80.0 - static_cast<double>(shown.size())) / 2));
  // The caption fills columns 3 to 18. A title of 20 characters is centred at column 30, but one
  // of 59 would start at 10, so 19 is the least.
  kit.PrintAt(kPromptRow, std::max(19, centred), shown);
  Question(kit, 3, "New:");
  kit.PrintAt(kQuestionRow, 8, "");
  const std::string typed = Answer(kit, 72);
  if (!IsEsc(typed)) menu.settings.title = typed;
}

void AskLengthUnit(PlotterMenuState& menu) {
  ConsoleKit& kit = menu.program.kit;
  Note(kit, "Printed unit at length axis, small letter abbreviation otherwise full word");
  Question(kit, 4, "Enter (m)etres, (k)m, (f)eet, (y)ards, m(i)les or (N)one (default is N) : ");
  // The case is kept because it chooses between abbreviation and full word. The key is read once:
  // whatever is not listed, extended keys included, gives "None".
  const char key = ReadAnswerKey(kit, false);
  std::string& unit = menu.settings.lengthUnit;
  switch (key) {
    case 'm':
      unit = "m";
      break;
    case 'M':
      unit = "metres";
      break;
    case 'k':
    case 'K':
      unit = "km";
      break;
    case 'f':
      unit = "ft";
      break;
    case 'F':
      unit = "feet";
      break;
    case 'y':
      unit = "yd";
      break;
    case 'Y':
      unit = "yards";
      break;
    case 'i':
      unit = "mi";
      break;
    case 'I':
      unit = "miles";
      break;
    default:
      unit = "None";
      break;
  }
}

// A one-letter answer: `accepted` maps the keys to the letter kept,
// Enter taking `enter`.
void AskLetter(ConsoleKit& kit, std::string& field, int col, std::string_view question,
               std::string_view accepted, char enter) {
  // The key is upper-cased, so accepted holds capitals. With "TBN" and 'T', typing b stores "B"
  // and Enter stores "T".
  const char key = AskKey(kit, col, question, std::string(accepted) + '\r', true);
  field = std::string(1, key == '\r' ? enter : key);
}

void AskComments(PlotterMenuState& menu) {
  ConsoleKit& kit = menu.program.kit;
  Note(kit, "Upper case letter - line above length axis, otherwise below");
  const char key = AskKey(
      kit, 0, "Comments  (P)rint and mark, (M)ark or (N)one (default is N):", "PpMmNn\r", false);
  // P and M keep their case, which tells the line's side of the axis; for none the case has no
  // meaning and is always stored as "N".
  menu.settings.comments = key == 'N' || key == 'n' || key == '\r' ? "N" : std::string(1, key);
}

void AskMarkers(PlotterMenuState& menu) {
  ConsoleKit& kit = menu.program.kit;
  Note(kit, "Upper case letter - arrow above length axis, otherwise below");
  const char key =
      AskKey(kit, 0, "Markers (P)lotted as arrows or (N)one  (default is N):", "PpNn\r", false);
  // The sign holds the side of the axis: 1 above, -1 below, 0 no markers.
  menu.settings.markers = key == 'P' ? 1 : key == 'p' ? -1 : 0;
}

void AskSmoothing(PlotterMenuState& menu) {
  ConsoleKit& kit = menu.program.kit;
  Note(kit, "Valid numbers 0 to 9");
  Question(kit, 0, "Number of points per station interval (0 to omit smoothing):");
  const char key = ReadAnswerKey(kit, false);
  // Any key but a digit switches smoothing off, so this question is never repeated.
  menu.settings.smoothing = static_cast<int16_t>(key >= '0' && key <= '9' ? key - '0' : 0);
}

void AskOutputPort(PlotterMenuState& menu) {
  ConsoleKit& kit = menu.program.kit;
  // This call and the one with true at the end frame the dialogue and must name the same block.
  // The block is given as both rows, then both columns, while DrawSingleBox takes its corners one
  // after the other.
  kit.SaveScreenBlock(8, 18, 20, 60, false);
  kit.SetTextColour(colour::kYellow, colour::kBlue);
  kit.DrawSingleBox(8, 20, 18, 60);
  kit.SetTextColour(colour::kLightGrey, colour::kBlue);
  kit.PrintAt(10, 23, "Current selection is " + menu.settings.outputPort);
  kit.SetTextColour(colour::kYellow, colour::kBlue);
  kit.PrintAt(12, 23, "(1) Serial   port COM1: ");
  kit.PrintAt(13, 23, "(2) Serial   port COM2: ");
  kit.PrintAt(14, 23, "(3) Parallel port LPT1: ");
  kit.PrintAt(15, 23, "(4) Parallel port LPT2: ");
  for (;;) {
    kit.SetTextColour(colour::kLightGrey, colour::kBlue);
    kit.PrintAt(17, 23, "Enter selection (default is 1) :");
    const char key = ReadAnswerKey(kit, false);
    const char* ports[] = {"COM1:", "COM2:", "LPT1:", "LPT2:"};
    if (key == '\r' || (key >= '1' && key <= '4')) {
      // The digit less '1' is the index, so '3' picks LPT1:. Enter picks the first.
      menu.settings.outputPort = ports[key == '\r' ? 0 : key - '1'];
      break;
    }
    kit.Beep(tone::kPlotRefusal);
  }
  kit.SaveScreenBlock(8, 18, 20, 60, true);
}

void AskHandshaking(PlotterMenuState& menu) {
  ConsoleKit& kit = menu.program.kit;
  kit.SaveScreenBlock(8, 18, 10, 70, false);
  kit.SetTextColour(colour::kYellow, colour::kBlue);
  kit.DrawSingleBox(8, 10, 18, 70);
  kit.SetTextColour(colour::kLightGrey, colour::kBlue);
  // A LaserJet gets only a notice and its setting stays unchanged.
  if (menu.kind == PlotterKind::kLaserJet) {
    kit.ShowCentred("Hardware handshaking is valid for all", 12);
    kit.ShowCentred("supported LaserJet printers", 13);
    kit.ShowCentred("press any key to continue...", 16);
    kit.WaitForKey();
  } else {
    // Whatever is not "S" is shown as Hardware.
    const bool software = menu.settings.handshaking == "S";
    kit.ShowCentred("Type of communication between computer and plotter", 10);
    kit.ShowCentred(std::string("Current selection is ") + (software ? "Software" : "Hardware"),
                    11);
    kit.SetTextColour(colour::kYellow, colour::kBlue);
    kit.ShowCentred("(H)ardware Handshaking", 13);
    kit.ShowCentred("(S)oftware Handshaking", 14);
    for (;;) {
      kit.SetTextColour(colour::kLightGrey, colour::kBlue);
      kit.ShowCentred("Enter selection (default is H) :", 16);
      const char key = ReadAnswerKey(kit, true);
      if (key == 'S' || key == 'H' || key == '\r') {
        // Enter and H both store "H".
        menu.settings.handshaking = key == 'S' ? "S" : "H";
        break;
      }
      kit.Beep(tone::kPlotRefusal);
    }
  }
  kit.SaveScreenBlock(8, 18, 10, 70, true);
}

void AskMenuUnits(PlotterMenuState& menu) {
  AskLetter(menu.program.kit, menu.settings.menuUnits, 0,
            "Display menu units  (I)nches or (C)entimeters  (default is I):", "IC", 'I');
}

}  // namespace

char ReadAnswerKey(ConsoleKit& kit, bool upper) {
  const std::string key = kit.ReadKey();
  // An extended key arrives as a zero and then its scan code in a second read. Left unread, that
  // code would be taken as the answer to the next question.
  if (key.empty() || key[0] == '\0') {
    if (!key.empty()) kit.ReadKey();  // the scan code of an extended key
    return '\0';
  }
  // The cast matters: toupper is undefined for negative values, which a plain char above 127 may
  // have.
  return upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))) : key[0];
}

void ShowWrongInput(ConsoleKit& kit, int row) {
  kit.Beep(tone::kWrongInputFirst);
  kit.Beep(tone::kWrongInputSecond);
  kit.SetTextColour(colour::kBlack, colour::kWhite);
  kit.PrintAt(row, 20, "    Wrong input, any key to proceed...  ");
  kit.WaitForKey();
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  // The 61 blanks cover columns 19 to 79, so an answer prompt on this row goes too and callers
  // must show it again.
  kit.PrintAt(row, 19, std::string(61, ' '));
}

void AskPlotterItem(PlotterMenuState& menu, int item) {
  ConsoleKit& kit = menu.program.kit;
  // Items 23 and 24 open without the beep and the answer prompt.
  const bool beeps = (item >= 2 && item <= 12) || (item >= 14 && item <= 22);
  if (beeps) {
    kit.Beep(tone::kAnswerItem);
    kit.ShowAnswerPrompt(kAnswerRow, 1);
  }
  PlotterSettings& s = menu.settings;
  // Sizes, items 2 to 7, are dealt with here and then fall to the default of the switch.
  if (SizeItemOf(item)) AskSize(menu, item);
  switch (item) {
    case 8:
      AskAxisLevel(menu);
      break;
    case 9:
      AskCurveWindow(menu);
      break;
    case 10:
      AskComments(menu);
      break;
    case 11:
      AskMarkers(menu);
      break;
    case 12:
      AskSmoothing(menu);
      break;
    case 14:
      AskOutputPort(menu);
      break;
    case 15:
      AskHandshaking(menu);
      break;
    case 16:
      AskTitle(menu);
      break;
    case 17:
      AskLetter(kit, s.titlePosition, 0,
                "Position of title (T)op, (B)ottom or (N)one (default is T):", "TBN", 'T');
      break;
    case 18:
      AskLineTypes(menu);
      break;
    case 19:
      Note(kit, "All outside-O or inside-I; vert.axis outside-V; horiz. axis outside-H");
      AskLetter(kit, s.labelsPosition, 0,
                "Configuration of labels O, I, V or H (default is O):", "OIVH", 'O');
      break;
    case 20:
      AskLetter(kit, s.profileNames, 0,
                "Profile names (I)nside, (O)utside of panel or (N)one (default is I):", "ION", 'I');
      break;
    case 21:
      AskLabelSize(menu);
      break;
    case 22:
      AskLengthUnit(menu);
      break;
    case 23:
      AskLetter(kit, s.panelBox, 0, "Box for panel  (Y)es or (N)ot  (default is Y):", "YN", 'Y');
      break;
    case 24:
      AskMenuUnits(menu);
      break;
    default:
      break;
  }
  // The port and handshaking dialogues end with a blue background set, so the colours are restored
  // before the rows are cleared.
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ClearRows(kPromptRow, kQuestionRow);
}

}  // namespace vel
