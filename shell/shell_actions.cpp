#include "shell/shell_actions.h"

#include "shell/enter_data_files.h"
#include "shell/setup_screens.h"

namespace vel {

MenuActions ShellMenuActions() {
  MenuActions actions;
  actions[MainMenuItem::kEnterDataFiles] = [](Vel72k& program, int&) { EnterDataFiles(program); };
  actions[MainMenuItem::kMercurySwitch] = [](Vel72k& program, int&) {
    SetMercuryIndication(program);
  };
  actions[MainMenuItem::kSelectColours] = [](Vel72k& program, int&) { SelectColours(program); };
  actions[MainMenuItem::kVideoSetup] = [](Vel72k& program, int&) { SelectVideoMode(program); };
  return actions;
}

}  // namespace vel
