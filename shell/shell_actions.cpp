#include "shell/shell_actions.h"

#include "shell/enter_data_files.h"
#include "shell/setup_screens.h"

namespace vel {

MenuActions ShellMenuActions() {
  MenuActions actions;
  actions[MainMenuItem::kEnterDataFiles] = [](Vel72k& program, OpResult&) {
    EnterDataFiles(program);
  };
  actions[MainMenuItem::kMercurySwitch] = [](Vel72k& program, OpResult&) {
    SetMercuryIndication(program);
  };
  actions[MainMenuItem::kSelectColours] = [](Vel72k& program, OpResult&) {
    SelectColours(program);
  };
  actions[MainMenuItem::kVideoSetup] = [](Vel72k& program, OpResult&) { SelectVideoMode(program); };
  return actions;
}

}  // namespace vel
