/*
 * Asks the user for one printer-plot setting on the lower screen rows and stores the answer.
 * RunPrinterItemDialogue picks the dialogue by item number. Typed answers come through TypedLine,
 * where Esc yields nullopt; single keys come through AnswerKey, which has no cancel, so Esc there
 * is just one more key. A new width, height, panel height or gap also updates the sizes derived
 * from it.
 */
#include "hardcopy/printer_plot_dialogues.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "core/number_text.h"
#include "hardcopy/printer_plot_menu_screen.h"

namespace vel {
namespace {

namespace item = printer_menu::item;
constexpr float kCmPerInch = 2.54f;

// A typed line at the cursor in 15 on 0; nullopt after Esc.
std::optional<std::string> TypedLine(ConsoleKit& kit, int maxLen) {
  int extKey = 0;
  std::string answer;
  do {
    // An extended key that ends the edit is no answer, so the editor runs again until extKey comes
    // back as 0.
    answer = kit.EditTextLine(maxLen, colour::kWhite, colour::kBlack, extKey);
  } while (extKey != 0);
  // Done before the Esc test so that both ways out leave the same colours.
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  if (IsEsc(answer)) return std::nullopt;
  return answer;
}

// One key, upper-cased when `upper`; Enter as '\r', an extended key as 0.
char AnswerKey(Vel72k& program, bool upper = true) {
  const std::string key = program.platform.keyboard.read();
  if (key.size() != 1) return '\0';
  // toupper is undefined for negative char values, hence the unsigned char.
  const auto c = static_cast<unsigned char>(key[0]);
  return upper ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
}

// The prompt on `row` at `col` (0: centred) and one key.
char AskKey(Vel72k& program, int row, int col, const std::string& prompt) {
  ConsoleKit& kit = program.kit;
  if (col == 0)
    kit.ShowCentred(prompt, row);
  else
    kit.PrintAt(row, col, prompt);
  return AnswerKey(program);
}

struct SizeQuestion {
  const char* text;
  int col;
  bool zeroAllowed;
};

// An item not listed counts as the top margin, as in SizeDialogue's switch, so a further size item
// needs a case in both.
SizeQuestion SizeQuestionOf(int which) {
  switch (which) {
    case item::kWidth:
      return {"Enter width of the plot: ", 28, false};
    case item::kHeight:
      return {"Enter height of the plot: ", 26, false};
    case item::kPanelHeight:
      return {"Enter height of the panel: ", 26, false};
    case item::kGap:
      return {"Enter height of the gap between panels: ", 7, true};
    case item::kLeftMargin:
      return {"Enter left margin: ", 30, true};
    default:
      return {"Enter top margin: ", 30, true};
  }
}

// A typed size in inches: positive values inches, negative centimetres.
// nullopt after Esc; refused sizes are asked again.
std::optional<float> AskSize(Vel72k& program, const SizeQuestion& q) {
  ConsoleKit& kit = program.kit;
  for (;;) {
    kit.PrintAt(22, q.col, q.text);
    const std::optional<std::string> answer = TypedLine(kit, 12);
    if (!answer) return std::nullopt;
    const auto typed = static_cast<float>(LeadingNumber(*answer));
    // A typed -25.4 is centimetres and becomes 25.4 / 2.54 = 10 inches, so the limits below are
    // checked in inches.
    const float inches = typed < 0 ? -typed / kCmPerInch : typed;
    const bool refused = (!q.zeroAllowed && inches == 0) || inches > kMaxPlotLength;
    if (!refused) return inches;
    kit.Beep(tone::kPrinterSizeRefusal);
    kit.ClearRow(22, 1);
  }
}

// The width must fit the paper; nullopt after Esc.
std::optional<float> AskWidth(Vel72k& program, const PrinterPlotSettings& s) {
  ConsoleKit& kit = program.kit;
  for (;;) {
    const std::optional<float> width = AskSize(program, SizeQuestionOf(item::kWidth));
    // AskSize has already applied the general limits, so only the paper is left to check. Esc
    // leaves here too, as nullopt.
    if (!width || *width <= static_cast<float>(s.paperWidth)) return width;
    kit.Beep(tone::kPrinterSizeRefusal);
    kit.ClearRow(22, 1), kit.ClearRow(23, 1);
    kit.ShowCentred(
        "MAXIMUM WIDTH OF THE PAPER FOR SELECTED PRINTER IS" + NumberText(s.paperWidth) + " INCHES",
        22);
    kit.ShowCentred("press any key to proceed...", 23);
    kit.WaitForKey();
    kit.ClearRow(22, 1), kit.ClearRow(23, 1);
  }
}

void SizeDialogue(Vel72k& program, PrinterPlotSettings& s, int which) {
  ConsoleKit& kit = program.kit;
  kit.ShowCentred("Positive values for inches and negative for cm.", 21);
  const std::optional<float> size =
      which == item::kWidth ? AskWidth(program, s) : AskSize(program, SizeQuestionOf(which));
  if (!size) return;
  // With no panels set up one is assumed, so the sizes below are never worked out for a count of
  // 0.
  const int panels = program.panels.panelCount > 0 ? program.panels.panelCount : 1;
  switch (which) {
    case item::kWidth:
      s.width = *size;
      // Centres the plot on the paper: 8 inches of paper and a width of 6 give a margin of 1. This
      // replaces a left margin typed earlier.
      s.leftMargin = (static_cast<float>(s.paperWidth) - s.width) / 2.0f;
      break;
    case item::kHeight:
      s.height = *size;
      DerivePanelSizes(s, panels);
      s.topMargin = 0;
      break;
    case item::kPanelHeight:
    case item::kGap:
      (which == item::kGap ? s.gap : s.panelHeight) = *size;
      // The total follows from its parts, with one gap counted for each panel: 3 panels of 2
      // inches with gaps of 0.5 give 7.5.
      s.height = static_cast<float>(panels) * s.panelHeight + static_cast<float>(panels) * s.gap;
      break;
    case item::kLeftMargin:
      s.leftMargin = *size;
      break;
    default:
      s.topMargin = *size;
  }
}

void AxisLevelDialogue(Vel72k& program, PrinterPlotSettings& s) {
  ConsoleKit& kit = program.kit;
  kit.ShowCentred("It applies only to left axis in case when panel box is not plotted.", 21);
  kit.PrintAt(22, 19, "Enter value for horizontal axis level: ");
  const std::optional<std::string> answer = TypedLine(kit, 12);
  // The level is a reading on the scale of conductivity, or of inphase when that is plotted alone,
  // not a length. ComputeDotPlotGeometry turns it into a row and limits it there, so no range is
  // checked here.
  if (answer) s.axisLevel = static_cast<float>(LeadingNumber(*answer));
}

void TitleDialogue(Vel72k& program, PrinterPlotSettings& s) {
  ConsoleKit& kit = program.kit;
  kit.PrintAt(21, 4, "Current title : ");
  // Longer titles are cut to their first 56 characters for display only; s.title keeps the whole
  // text.
  const std::string shown = s.title.size() > 55 ? s.title.substr(0, 56) : s.title;
  const long long centred = RoundHalfEven((80.0 - static_cast<double>(shown.size())) / 2.0);
  // The title never starts left of column 20, where it would run into the caption. A title of 20
  // characters centres at column 30; one of 56 would centre at 12 and starts at 20 instead.
  kit.PrintAt(21, static_cast<int>(std::max<long long>(20, centred)), shown);
  kit.PrintAt(22, 4, "New:");
  const std::optional<std::string> answer = TypedLine(kit, 130);
  // An empty line is stored too and removes the title; only Esc keeps the old one.
  if (answer) s.title = *answer;
}

// One of `accepted` or Enter (the default), echoed at column 74 of `row`;
// other keys beep and the question is asked again.
char AskLetter(Vel72k& program, int row, const std::string& prompt, const std::string& accepted,
               char fallback) {
  for (;;) {
    char key = AskKey(program, row, 6, prompt);
    // The default replaces Enter before the lookup, so it must itself be in `accepted`, or Enter
    // would be refused each time. The accepted letters must be capitals, because AskKey
    // upper-cases the key.
    if (key == keys::kEnter) key = fallback;
    if (key != '\0' && accepted.find(key) != std::string::npos) {
      program.kit.PrintAt(row, 74, std::string(1, key));
      return key;
    }
    program.kit.Beep(tone::kPrinterKeyRefusal);
  }
}

void TitlePositionDialogue(Vel72k& program, PrinterPlotSettings& s) {
  const char position = AskLetter(
      program, 21, "Enter position of title  (T)op, (B)ottom or (N)one  (default is T) : ", "TBN",
      'T');
  s.titlePosition = std::string(1, position);
  // Without a title the other two questions are skipped, and titleCondensed keeps its value.
  if (position == 'N') {
    s.titleCentring = "N";
    return;
  }
  s.titleCentring = std::string(
      1, AskLetter(program, 22,
                   "Title centred to (A)xes, (P)age, (R)ight or (L)eft  (default is P) : ", "APRL",
                   'P'));
  s.titleCondensed = std::string(
      1, AskLetter(program, 23,
                   "Enter character size for title (C)ondensed or (N)ot (default is N) : ", "CN",
                   'N'));
}

// Case chooses between the short form and the full word, except for k. A key not listed, Esc
// included, gives "None", for which DrawUnits prints nothing.
std::string AxisUnitOfKey(char key) {
  switch (key) {
    case 'm':
    case keys::kEnter:
      return "m";
    case 'M':
      return "metres";
    case 'k':
    case 'K':
      return "km";
    case 'f':
      return "ft";
    case 'F':
      return "feet";
    case 'y':
      return "yd";
    case 'Y':
      return "yards";
    case 'i':
      return "mi";
    case 'I':
      return "miles";
    default:
      return "None";
  }
}

void AxisUnitDialogue(Vel72k& program, PrinterPlotSettings& s) {
  program.kit.PrintAt(21, 5,
                      "Printed unit at horizontal axis, small letter short otherwise full word.");
  program.kit.PrintAt(22, 4,
                      "Enter (m)etres, (k)m, (f)eet, (y)ards, m(i)les or (N)one (default is m) : ");
  // Passing false keeps the letter's case, which AxisUnitOfKey depends on.
  s.axisUnit = AxisUnitOfKey(AnswerKey(program, false));
}

// The paper width: whole inches, 1 to the raster's 16.
void PaperWidthQuestion(Vel72k& program, PrinterPlotSettings& s) {
  ConsoleKit& kit = program.kit;
  for (;;) {
    kit.ClearRow(23, 1);
    kit.PrintAt(23, 5, "Enter width of the paper in the selected printer (default is 8): ");
    // Esc does not keep the old width here; it stands for the default of 8, like an empty line.
    std::string answer = TypedLine(kit, 6).value_or("8");
    if (answer.empty()) answer = "8";
    // The sign is dropped and halves go to the even number: 8.5 becomes 8, 9.5 becomes 10, and 0.4
    // becomes 0, which is refused.
    const long long width = RoundHalfEven(std::fabs(LeadingNumber(answer)));
    if (width >= 1 && width <= kMaxPaperWidth) {
      s.paperWidth = static_cast<int16_t>(width);
      return;
    }
    kit.Beep(tone::kPaperWidthRefusal);
    kit.ClearRow(23, 1);
    // After fabs the width cannot be negative, so a refused one is either 0 or too wide.
    kit.ShowCentred(width == 0 ? "Can't be width 0, press any key to continue..."
                               : "Can't be wider than 16 inches, press any key to continue...",
                    23);
    kit.WaitForKey();
  }
}

void PrinterDialogue(Vel72k& program, PrinterPlotSettings& s) {
  ConsoleKit& kit = program.kit;
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.PrintAt(21, 4, "Select Printer:  (E)pson/9 pin  compatible, (R)iteman, (O)kimate 20,");
  kit.PrintAt(22, 4, "                 (I)BM Proprinter/XL compatible  (default is E):");
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  const char key = AnswerKey(program);
  s.printerLetter = std::string(1, key == 'R' || key == 'O' || key == 'I' ? key : 'E');
  PaperWidthQuestion(program, s);
  // A plot wider than the paper only brings a warning; the width is kept, and
  // ComputeDotPlotGeometry cuts the right edge at the paper.
  if (static_cast<float>(s.paperWidth) >= s.width) return;
  kit.Beep(tone::kPaperNarrowerFirst);
  kit.Beep(tone::kPaperNarrowerSecond);
  kit.ClearRows(21, 23);
  kit.ShowCentred("CURRENT WIDTH OF THE PLOT LARGER THAN THE PRINTER PAPER WIDTH !", 22);
  kit.ShowCentred("Please check width of the plot option, press any key to continue...", 23);
  kit.WaitForKey();
}

// One key decides and nothing is asked again: a key that is not offered, Esc included, still
// writes a value instead of leaving the old one.
void LetterDialogues(Vel72k& program, PrinterPlotSettings& s, int which) {
  ConsoleKit& kit = program.kit;
  switch (which) {
    case item::kComments:
      kit.ShowCentred("Comments will be marked by small line above horizontal axis.", 21);
      s.commentMarks =
          AskKey(program, 22, 0, "Marks for comments  (Y)es or (N)ot  (default is N): ") == 'Y'
              ? "Y"
              : "N";
      break;
    case item::kLineNames: {
      kit.ShowCentred("Line names are printed at the top of a panel", 21);
      const char key = AskKey(
          program, 22, 5, "Print line names at top of panel   (Y)es or (N)ot  (default is N) : ");
      s.lineNames = key == 'Y' ? "Y" : "N";
      kit.PrintAt(22, 72, s.lineNames);
      break;
    }
    case item::kLabels: {
      kit.PrintAt(21, 5,
                  "All outside- O or inside- I;  Vert. out. and horiz. in- V; otherwise- H.");
      const char key =
          AskKey(program, 22, 12, "Configuration of labels  O, I, V or H  (default is O) : ");
      s.labelsPosition = std::string(1, key == 'I' || key == 'V' || key == 'H' ? key : 'O');
      break;
    }
    case item::kPanelBox:
      s.panelBox = AskKey(program, 22, 0, "Box for panel  (Y)es or (N)ot  (default is Y) : ") == 'N'
                       ? "N"
                       : "Y";
      break;
    case item::kMenuUnits: {
      const char key = AskKey(program, 22, 0,
                              "Menu display units  (I)nches or (C)entimeters  (default is I) : ");
      s.menuUnits = key == 'I' || key == keys::kEnter ? "I" : "C";
      break;
    }
    default:
      break;
  }
}

}  // namespace

void RunPrinterItemDialogue(Vel72k& program, PrinterPlotSettings& s, int which) {
  program.kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  // The range test relies on the size items being numbered in one run from kWidth to kTopMargin;
  // another item placed among them would be taken for a size.
  if (which >= item::kWidth && which <= item::kTopMargin)
    SizeDialogue(program, s, which);
  else if (which == item::kAxisLevel)
    AxisLevelDialogue(program, s);
  else if (which == item::kTitle)
    TitleDialogue(program, s);
  else if (which == item::kTitlePosition)
    TitlePositionDialogue(program, s);
  else if (which == item::kAxisUnit)
    AxisUnitDialogue(program, s);
  else if (which == item::kPrinter)
    PrinterDialogue(program, s);
  else
    LetterDialogues(program, s, which);
}

}  // namespace vel
