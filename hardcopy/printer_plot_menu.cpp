/*
 * Runs the printer plot menu as a loop over one local copy of the settings. Dialogues change that
 * copy, printing and preview draw from it, and an exit item writes it to the file before setting
 * the caller's result. Until then no change made in the menu is written by this loop.
 */
#include "hardcopy/printer_plot_menu.h"

#include <cctype>

#include "hardcopy/printer_plot_dialogues.h"
#include "hardcopy/printer_plot_menu_screen.h"
#include "hardcopy/printer_plot_run.h"

namespace vel {
namespace {

namespace item = printer_menu::item;

// Items 2 to 18 lie in one range across both columns; only the exit item 10 inside it has to be
// taken out.
bool HasDialogue(int chosen) {
  return chosen >= item::kWidth && chosen <= item::kPrinter && chosen != item::kBackToPlot;
}

// The result an exit item hands back, or 0 for an item that stays.
int ExitResult(int chosen) {
  switch (chosen) {
    case item::kBackToPlot:
      return static_cast<int>(PlotStatus::kBackToPlot);
    case item::kMainMenu:
      return static_cast<int>(OpResult::kMainMenu);
    case item::kEndProgram:
      return static_cast<int>(OpResult::kEndProgram);
    default:
      return 0;
  }
}

void RunDialogue(Vel72k& program, PrinterPlotSettings& s, int chosen) {
  ConsoleKit& kit = program.kit;
  if (chosen != item::kPrinter) {
    kit.Beep(tone::kAnswerItem);
    kit.ShowAnswerPrompt(24, 1);
  }
  RunPrinterItemDialogue(program, s, chosen);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ClearRows(21, 23);
  kit.ShowAnswerPrompt(24, 0);
  // One answer can change several rows: another menu unit alters all six lengths, so every item is
  // drawn again.
  printer_menu::RedrawItems(program, s, chosen);
}

}  // namespace

PrinterPlotSettings PrinterPlotEntrySettings(const Vel72k& program) {
  PrinterPlotSettings s =
      ReadPrinterPlotSettings(program.platform.files, program.panels.panelCount);
  // Any other letter becomes "E", so the menu starts with one of four known printers.
  const char letter = PrinterPlotSettings::LetterOf(s.printerLetter);
  if (letter != 'R' && letter != 'O' && letter != 'I') s.printerLetter = "E";
  // The level is not taken from the file; it starts at the lower end of the current plot's range.
  s.axisLevel = program.plot.plotComponents == Components::kInphase ? program.plot.inphaseMin
                                                                    : program.plot.condMin;
  return s;
}

void printerPlotMenu(Vel72k& program, int& result) {
  PrinterPlotSettings s = PrinterPlotEntrySettings(program);
  ConsoleKit& kit = program.kit;
  const MenuGrid grid = printer_menu::Grid();
  printer_menu::DrawMenuScreen(program, s);
  MenuHighlight at = MenuHighlight::First(grid);
  bool preview = false;
  auto onKey = [&preview](const std::string& key) {
    if (key.size() != 1 || std::toupper(static_cast<unsigned char>(key[0])) != kPreviewKey)
      return MenuKey::kPass;
    preview = true;
    return MenuKey::kLeave;
  };
  for (;;) {
    // The flag outlives a turn of the loop, so an earlier preview would otherwise turn the next
    // choice into a preview as well.
    preview = false;
    const int chosen = kit.RunMenu(grid, at, onKey);
    if (preview || chosen == item::kGoToPlot) {
      preview ? PreviewPlot(program, s) : printPlot(program, s);
      // Both runs write over the menu's lower rows, so the whole screen is rebuilt and the
      // highlight returns to item 1.
      printer_menu::DrawMenuScreen(program, s);
      at = MenuHighlight::First(grid);
      continue;
    }
    if (const int exit = ExitResult(chosen); exit != 0) {
      WritePrinterPlotSettings(program.platform.files, s, program.panels.panelCount);
      kit.SetTextColour(colour::kLightGrey, colour::kBlack);
      kit.screen().clear();
      result = exit;
      return;
    }
    if (HasDialogue(chosen)) RunDialogue(program, s, chosen);
  }
}

}  // namespace vel
