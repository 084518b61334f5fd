#include "shell/startup.h"

#include "shell/settings_file.h"

namespace vel {

bool PrepareProgram(Vel72k& program, std::string& error) {
  ProfileStore& store = program.store;
  store.dataEntered = 0;
  Status scratch = store.OpenScratch(program.platform.files.currentDirectory());
  if (!scratch.ok()) {
    error = "cannot make the scratch file " + ProfileStore::ScratchFileName(0) + " in " +
            program.platform.files.currentDirectory() + " (error " + std::to_string(scratch.code) +
            "); start the program in a folder you can write to";
    return false;
  }
  ProgramSettings& settings = program.settings;
  settings.defaultMode = DipoleMode::kVertical;
  settings.defaultOrientation = Orientations::kFirst;
  ReadSettingsFile(program.platform.files, kSettingsReadName, settings);
  settings.mercuryIndication = 'Y';
  return true;
}

namespace {

struct AdapterChoice {
  int mode;
  const char* name;
};

constexpr AdapterChoice kAdapters[] = {
    {12, "VGA  640 x 480"},
    {9, "EGA  640 x 350"},
    {2, "CGA  640 x 200"},
};

void ShowNoAdapterMessage(Vel72k& program) {
  ConsoleKit& kit = program.kit;
  kit.SetTextColour(colour::kBlack, colour::kLightGrey);
  kit.DrawSingleBox(10, 5, 20, 75);
  kit.ShowCentred("The required graphic adapter is not detected", 12);
  kit.ShowCentred("This program requires CGA, EGA or VGA graphic capabilities", 14);
  kit.ShowCentred("Without above capabilities", 16);
  kit.ShowCentred("data can be transferred from the Polycorder to PC", 17);
  kit.ShowCentred("by running POLY72K program directly.", 18);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
}

}  // namespace

bool DetectAdapter(Vel72k& program) {
  Screen& screen = program.platform.screen;
  ProgramSettings& settings = program.settings;
  for (const AdapterChoice& adapter : kAdapters) {
    if (!screen.setMode(adapter.mode)) continue;
    settings.display.colourDisplay = 1;
    settings.videoModeName = adapter.name;
    settings.SetScreenMode(adapter.mode);
    settings.detectedMode = static_cast<int16_t>(adapter.mode);
    screen.setMode(screen_mode::kText);
    return true;
  }
  screen.setMode(screen_mode::kText);
  ShowNoAdapterMessage(program);
  return false;
}

}  // namespace vel
