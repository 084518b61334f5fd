#include "plot/panel_assignment.h"

namespace vel {
namespace {

// The line letter a setting leaves out, 0 for none.
char ExcludedMode(DipoleMode plotMode) {
  if (plotMode == DipoleMode::kVertical) return 'H';
  if (plotMode == DipoleMode::kHorizontal) return 'V';
  return 0;
}

char ExcludedComponent(Components plotComponents) {
  if (plotComponents == Components::kConductivity) return 'I';
  if (plotComponents == Components::kInphase) return 'Q';
  return 0;
}

bool NameSeenBefore(const ProfileStore& store, int line) {
  for (int earlier = 1; earlier < line; ++earlier)
    if (store.lines[earlier].lineName == store.lines[line].lineName) return true;
  return false;
}

}  // namespace

void AssignPanels(Vel72k& program) {
  const ProfileStore& store = program.store;
  PanelLayout& layout = program.panels;
  const char excludedMode = ExcludedMode(program.plot.plotMode);
  const char excludedComponent = ExcludedComponent(program.plot.plotComponents);
  // Every panel, also those past panelCount: after a selection or a merge
  // panelTotal's panels may still hold members.
  layout.Clear();
  layout.panelCount = 0;
  for (int line = 1; line <= store.profileCount; ++line) {
    if (NameSeenBefore(store, line)) continue;
    const int panel = layout.panelCount + 1;
    bool anyMember = false;
    for (int member = line; member <= store.profileCount; ++member) {
      const ProfileLine& candidate = store.lines[member];
      if (candidate.lineName != store.lines[line].lineName) continue;
      if (candidate.component == excludedComponent || candidate.mode == excludedMode) continue;
      layout.panelLines[panel][member] = 1;
      anyMember = true;
    }
    if (anyMember) layout.panelCount = static_cast<int16_t>(panel);
  }
  layout.panelTotal = layout.panelCount;
}

}  // namespace vel
