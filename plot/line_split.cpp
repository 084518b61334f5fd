#include "plot/line_split.h"

namespace vel {

bool SplitLine(Vel72k& program, int line, int at, const std::string& name) {
  ProfileStore& store = program.store;
  if (store.profileCount >= kMaxLines || line < 1 || line > store.profileCount) return false;
  ProfileLine& old = store.lines[line];
  if (at <= old.firstPoint || at > old.lastPoint) return false;
  auto& panels = program.panels.panelLines;
  auto& colours = program.curves.lineColour;
  auto& styles = program.curves.lineStyle;
  for (int l = store.profileCount; l > line; --l) {
    store.lines[l + 1] = store.lines[l];
    colours[l + 1] = colours[l];
    styles[l + 1] = styles[l];
    for (auto& panel : panels) panel[l + 1] = panel[l];
  }
  ProfileLine part = old;
  part.lineName = name;
  part.firstPoint = static_cast<int16_t>(at);
  old.lastPoint = static_cast<int16_t>(at - 1);
  store.lines[line + 1] = part;
  colours[line + 1] = colours[line];
  styles[line + 1] = styles[line];
  for (auto& panel : panels) panel[line + 1] = panel[line];
  ++store.profileCount;
  return true;
}

}  // namespace vel
