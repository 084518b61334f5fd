#include "shell/scratch_damage_report.h"

#include <filesystem>

namespace vel {

void ReportScratchDamage(Vel72k& program) {
  ProfileStore& store = program.store;
  if (!store.TakeScratchDamageNews()) return;
  const std::string name = std::filesystem::path(store.scratchPath()).filename().string();
  program.kit.ShowMessageBox(2, "Points past 6000 were lost: " + name + " was cut short",
                             "Clean Program Memory and enter the data files again", 10, 15);
}

}  // namespace vel
