#include "logger/logger_setup_screens.h"
#include "core/video_choice_menu.h"
#include "core/video_choices.h"

#include <array>
#include <string>
#include <vector>

namespace vel {
namespace {

constexpr int kMenuPage = 0;
constexpr int kBoxPage = 2;  // message windows over the setup page

void EnterSetupPage(Rec72k& program) {
  Screen& screen = program.platform.screen;
  screen.copyPage(kMenuPage, kSetupPage);
  screen.setPages(kSetupPage, kSetupPage);
}

void LeaveSetupPage(Rec72k& program) {
  program.kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  program.kit.ClearPage(kSetupPage, kMenuPage);
}

const std::vector<std::string>& ColourLabels() {
  static const std::vector<std::string> kLabels = {
      "",
      " Conductivity   V  1",
      " Conductivity   H  1",
      " Inphase        V  1",
      " Inphase        H  1",
      " Conductivity   V  2",
      " Conductivity   H  2",
      " Inphase        V  2",
      " Inphase        H  2",
  };
  return kLabels;
}

constexpr int kFirstColourRow = 9;
constexpr std::array<int16_t, 9> kF1Colours{0, 4, 1, 2, 3, 7, 6, 2, 5};

// The sample shows the entry's real colour, also on a monochrome display, so
// it bypasses SetTextColour.
void DrawColourSample(Rec72k& program, int entry) {
  program.platform.screen.setColour(program.settings.colourTable[entry], colour::kBlack);
  program.kit.PrintAt(kFirstColourRow - 1 + entry, 43, std::string(16, '\xC4'));
  program.kit.SetTextColour(colour::kLightGrey, colour::kBlack);
}

void DrawColourScreen(Rec72k& program) {
  ConsoleKit& kit = program.kit;
  kit.SetTextColour(colour::kLightBlue, colour::kBlack);
  kit.DrawSingleBox(6, 17, 20, 63);
  kit.ShowCentred(" S e l e c t   P r o f i l e   C o l o u r s ", 7);
  kit.ShowCentred("   <Up/Dn> select,  <SPACE> change colours   ", 18);
  kit.ShowCentred("      <F1> default colours,  <Esc> exit      ", 19);
  kit.SetTextColour(colour::kDarkGrey, colour::kBlack);
  kit.PrintAt(8, 23, "Component    Dir.       Colour");
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  for (int entry = 1; entry <= 8; ++entry) {
    kit.PrintAt(kFirstColourRow - 1 + entry, 20, ColourLabels()[entry]);
    DrawColourSample(program, entry);
  }
  kit.SetTextColour(colour::kBlack, colour::kLightGrey);
  kit.PrintAt(kFirstColourRow, 20, ColourLabels()[1]);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
}

void ColourKeys(Rec72k& program) {
  const MenuGrid grid{kFirstColourRow, 20, 0, 8, &ColourLabels()};
  MenuHighlight at = MenuHighlight::First(grid);
  std::array<int16_t, 13>& colours = program.settings.colourTable;
  program.kit.RunMenu(grid, at, [&](const std::string& key) {
    if (IsEsc(key)) return MenuKey::kLeave;
    if (key == " ") {
      colours[at.item] = static_cast<int16_t>(colours[at.item] >= 7 ? 1 : colours[at.item] + 1);
      DrawColourSample(program, at.item);
      return MenuKey::kTaken;
    }
    if (ScanCode(key) == scan::kF1) {
      for (int i = 1; i <= 8; ++i) colours[i] = kF1Colours[i];
      for (int i = 1; i <= 8; ++i) DrawColourSample(program, i);
      return MenuKey::kTaken;
    }
    return IsEnter(key) ? MenuKey::kTaken : MenuKey::kPass;  // Enter chooses nothing here
  });
}

}  // namespace

void SelectLoggerColours(Rec72k& program) {
  EnterSetupPage(program);
  DrawColourScreen(program);
  if (program.settings.display.screenMode == screen_mode::kCga) {
    program.kit.ShowMessageBoxPaged(1, kSetupPage, kBoxPage, "Colours not allowed in CGA mode", "",
                                    20, 11);
  } else {
    ColourKeys(program);
  }
  LeaveSetupPage(program);
}

namespace {

int ChooseVideoItem(Rec72k& program) {
  ConsoleKit& kit = program.kit;
  kit.SetTextColour(colour::kBlue, colour::kLightGrey);
  kit.DrawSingleBox(11, 17, 22, 63);
  kit.ShowCentred("S e l e c t   V i d e o   M o d e", 12);
  return ChooseVideoChoice(kit);
}

}  // namespace

void SelectLoggerVideoMode(Rec72k& program) {
  LoggerSettings& settings = program.settings;
  EnterSetupPage(program);
  const VideoChoice& choice = VideoChoices()[ChooseVideoItem(program)];
  program.kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  int mode = choice.mode;
  settings.display.colourDisplay = choice.colourDisplay;
  settings.modeName = std::string(choice.label).substr(0, 15);
  if (mode > settings.highestMode) {
    mode = settings.highestMode;
    settings.modeName = VideoModeColourName(mode);
    program.kit.ShowMessageBoxPaged(2, kSetupPage, kBoxPage,
                                    "The highest possible resolution of the graphic adapter",
                                    settings.modeName, 16, 10);
  }
  settings.SetVideoMode(mode);
  LeaveSetupPage(program);
}

}  // namespace vel
