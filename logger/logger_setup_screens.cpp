#include "logger/logger_setup_screens.h"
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
  program.kit.SetTextColour(7, 0);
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
  program.platform.screen.setColour(program.settings.colourTable[entry], 0);
  program.kit.PrintAt(kFirstColourRow - 1 + entry, 43, std::string(16, '\xC4'));
  program.kit.SetTextColour(7, 0);
}

void DrawColourScreen(Rec72k& program) {
  ConsoleKit& kit = program.kit;
  kit.SetTextColour(9, 0);
  kit.DrawSingleBox(6, 17, 20, 63);
  kit.ShowCentred(" S e l e c t   P r o f i l e   C o l o u r s ", 7);
  kit.ShowCentred("   <Up/Dn> select,  <SPACE> change colours   ", 18);
  kit.ShowCentred("      <F1> default colours,  <Esc> exit      ", 19);
  kit.SetTextColour(8, 0);
  kit.PrintAt(8, 23, "Component    Dir.       Colour");
  kit.SetTextColour(7, 0);
  for (int entry = 1; entry <= 8; ++entry) {
    kit.PrintAt(kFirstColourRow - 1 + entry, 20, ColourLabels()[entry]);
    DrawColourSample(program, entry);
  }
  kit.SetTextColour(0, 7);
  kit.PrintAt(kFirstColourRow, 20, ColourLabels()[1]);
  kit.SetTextColour(7, 0);
}

void ColourKeys(Rec72k& program) {
  int entry = 1, row = kFirstColourRow, col = 20;
  std::array<int16_t, 13>& colours = program.settings.colourTable;
  for (;;) {
    std::string key = program.platform.keyboard.read();
    if (IsEsc(key)) return;
    if (key == " ") {
      colours[entry] = static_cast<int16_t>(colours[entry] >= 7 ? 1 : colours[entry] + 1);
      DrawColourSample(program, entry);
    } else if (IsExtended(key)) {
      int code = ScanCode(key);
      if (code == scan::kF1) {
        for (int i = 1; i <= 8; ++i) colours[i] = kF1Colours[i];
        for (int i = 1; i <= 8; ++i) DrawColourSample(program, i);
      } else if (code == scan::kUp || code == scan::kDown) {
        program.kit.MoveMenuHighlight(code, entry, row, col, 8, kFirstColourRow, 20, 0,
                                      ColourLabels(), 7, 0);
      }
    }
  }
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
  kit.SetTextColour(1, 7);
  kit.DrawSingleBox(11, 17, 22, 63);
  kit.ShowCentred("S e l e c t   V i d e o   M o d e", 12);
  for (int item = 1; item <= 7; ++item) kit.PrintAt(13 + item, 29, VideoChoiceLabels()[item]);
  kit.SetTextColour(7, 1);
  kit.PrintAt(14, 29, VideoChoiceLabels()[1]);
  kit.SetTextColour(1, 7);
  int item = 1, row = 14, col = 29;
  for (;;) {
    std::string key = program.platform.keyboard.read();
    if (IsEnter(key)) return item;
    if (!IsExtended(key)) continue;
    int code = ScanCode(key);
    if (code == scan::kUp || code == scan::kDown)
      kit.MoveMenuHighlight(code, item, row, col, 7, 14, 29, 0, VideoChoiceLabels(), 1, 7);
  }
}

}  // namespace

void SelectLoggerVideoMode(Rec72k& program) {
  LoggerSettings& settings = program.settings;
  EnterSetupPage(program);
  const VideoChoice& choice = VideoChoices()[ChooseVideoItem(program)];
  program.kit.SetTextColour(7, 0);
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
