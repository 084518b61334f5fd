#include "shell/setup_screens.h"
#include "core/video_choice_menu.h"
#include "core/video_choices.h"

#include <array>
#include <string>
#include <vector>

namespace vel {
namespace {

const std::vector<std::string>& ColourLabels() {
  static const std::vector<std::string> kLabels = {
      "",
      " Conductivity   VD   1",
      " Inphase        VD   1",
      " Conductivity   HD   1",
      " Inphase        HD   1",
      "  Conductivity  VD   2",
      "  Inphase       VD   2",
      "  Conductivity  HD   2",
      "  Inphase       HD   2",
  };
  return kLabels;
}

constexpr std::array<int16_t, 9> kF1Colours{0, 4, 2, 1, 3, 7, 6, 2, 5};

// The sample bar shows the curve's real colour, also on a monochrome
// display, so it bypasses SetTextColour.
void DrawColourSample(Vel72k& program, int row) {
  Screen& screen = program.platform.screen;
  screen.setColour(program.settings.profileColours[row], colour::kBlack);
  program.kit.PrintAt(row + 9, 43, std::string(16, '\xC4'));
  program.kit.SetTextColour(colour::kLightGrey, colour::kBlack);
}

void DrawColourWindow(Vel72k& program) {
  ConsoleKit& kit = program.kit;
  kit.PrintAt(19, 48, "Select Colours");
  kit.SetTextColour(colour::kLightBlue, colour::kBlack);
  kit.DrawSingleBox(7, 17, 21, 63);
  for (int row = 1; row <= 8; ++row) {
    kit.PrintAt(row + 9, 20, ColourLabels()[row]);
    DrawColourSample(program, row);
  }
  kit.SetTextColour(colour::kBlack, colour::kLightGrey);
  kit.ShowCentred(" S e l e c t   P r o f i l e   C o l o u r s ", 8);
  kit.ShowCentred("   <Up/Dn> select,  <SPACE> change colours   ", 19);
  kit.ShowCentred("      <F1> default colours,  <Esc> exit      ", 20);
  kit.SetTextColour(colour::kDarkGrey, colour::kBlack);
  kit.PrintAt(9, 23, "Component  Mode Orient.  Colour");
  kit.SetTextColour(colour::kBlack, colour::kLightGrey);
  kit.PrintAt(10, 20, ColourLabels()[1]);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
}

}  // namespace

void SelectColours(Vel72k& program) {
  ConsoleKit& kit = program.kit;
  DrawColourWindow(program);
  if (program.settings.display.screenMode == screen_mode::kCga) {
    kit.ShowMessageBox(1, "Colours not allowed in CGA mode", "", 20, 11);
    return;
  }
  const MenuGrid grid{10, 20, 0, 8, &ColourLabels()};
  MenuHighlight at = MenuHighlight::First(grid);
  std::array<int16_t, 9>& colours = program.settings.profileColours;
  kit.RunMenu(grid, at, [&](const std::string& key) {
    if (key == " ") {
      colours[at.item] = static_cast<int16_t>(colours[at.item] >= 7 ? 1 : colours[at.item] + 1);
      DrawColourSample(program, at.item);
      return MenuKey::kTaken;
    }
    if (IsEsc(key)) return MenuKey::kLeave;
    if (ScanCode(key) == scan::kF1) {
      colours = kF1Colours;
      for (int i = 1; i <= 8; ++i) DrawColourSample(program, i);
      return MenuKey::kTaken;
    }
    return IsEnter(key) ? MenuKey::kTaken : MenuKey::kPass;  // Enter chooses nothing here
  });
}

namespace {

int ChooseVideoItem(Vel72k& program) {
  ConsoleKit& kit = program.kit;
  kit.PrintAt(20, 48, "Change Video Setup");
  kit.SetTextColour(colour::kBlue, colour::kLightGrey);
  kit.DrawSingleBox(11, 17, 22, 63);
  kit.SetTextColour(colour::kBlack, colour::kLightGrey);
  kit.ShowCentred("S e l e c t   V i d e o   M o d e", 12);
  return ChooseVideoChoice(kit);
}

}  // namespace

void SelectVideoMode(Vel72k& program) {
  ConsoleKit& kit = program.kit;
  ProgramSettings& settings = program.settings;
  if (program.store.dataEntered == 1) {
    kit.ShowMessageBox(2, "VIDEO MODE CHANGE IS POSSIBLE ONLY PRIOR TO ENTERING DATA",
                       "PLEASE END AND RUN THE PROGRAM AGAIN", 10, 10);
    return;
  }
  const VideoChoice& choice = VideoChoices()[ChooseVideoItem(program)];
  int mode = choice.mode;
  settings.display.colourDisplay = choice.colourDisplay;
  settings.videoModeName = std::string(choice.label).substr(0, 15);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  if (mode > settings.detectedMode) {
    mode = settings.detectedMode;
    settings.videoModeName = VideoModeColourName(mode);
    kit.ShowMessageBox(2, "The highest possible resolution of the graphic adapter",
                       settings.videoModeName, 10, 16);
  }
  settings.SetScreenMode(mode);
}

void SetMercuryIndication(Vel72k& program) {
  ConsoleKit& kit = program.kit;
  Screen& screen = program.platform.screen;
  if (screen.mode() != screen_mode::kText) screen.setMode(screen_mode::kText);
  kit.SetTextColour(colour::kBlue, colour::kLightGrey);
  kit.DrawSingleBox(15, 5, 22, 75);
  kit.ShowCentred("Current parameter is given as a default parameters.", 17);
  kit.ShowCentred("Mercury Switch Indication (Y)es or (N)ot  (default is " +
                      std::string(1, program.settings.mercuryIndication) + ") : ",
                  19);
  std::string key = kit.ReadKey();
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  if (IsEnter(key)) return;
  program.settings.mercuryIndication = (key == "n" || key == "N") ? 'N' : 'Y';
}

}  // namespace vel
