#include "plot/panel_selection.h"

#include <algorithm>
#include <vector>

namespace vel {
namespace {

using PanelRow = std::array<int8_t, kMaxLines + 1>;

int Panels(const PanelLayout& layout) {
  return std::clamp<int>(layout.panelTotal, 0, kMaxLines);
}
int Lines(int lineCount) {
  return std::clamp(lineCount, 0, kMaxLines);
}

bool IsPicked(std::span<const int> picked, int line) {
  return std::find(picked.begin(), picked.end(), line) != picked.end();
}

// Zero entries are skipped because -1 still counts as membership: writing it everywhere would put
// every line in every panel.
void HideAll(PanelLayout& layout, int lineCount) {
  for (int panel = 1; panel <= Panels(layout); ++panel)
    for (int line = 1; line <= Lines(lineCount); ++line)
      if (layout.panelLines[panel][line] != 0) layout.panelLines[panel][line] = -1;
}

bool HoldsMembers(const PanelRow& row, int lineCount) {
  for (int line = 1; line <= Lines(lineCount); ++line)
    if (row[line] != 0) return true;
  return false;
}

int CountPanelsWithMembers(const PanelLayout& layout, int lineCount) {
  int count = 0;
  for (int panel = 1; panel <= Panels(layout); ++panel)
    if (HoldsMembers(layout.panelLines[panel], lineCount)) ++count;
  return count;
}

}  // namespace

void ShowOnlyPicked(PanelLayout& layout, std::span<const int> picked, int lineCount) {
  HideAll(layout, lineCount);
  int panelsShown = 0;
  for (int panel = 1; panel <= Panels(layout); ++panel) {
    bool shown = false;
    for (int line = 1; line <= Lines(lineCount); ++line) {
      if (layout.panelLines[panel][line] == 0 || !IsPicked(picked, line)) continue;
      layout.panelLines[panel][line] = 2;
      shown = true;
    }
    if (shown) ++panelsShown;
  }
  layout.panelCount = static_cast<int16_t>(panelsShown);
}

void InvertPanels(PanelLayout& layout, int lineCount) {
  HideAll(layout, lineCount);
  const int count = std::clamp<int>(layout.panelCount, 0, Panels(layout));
  std::reverse(layout.panelLines.begin() + 1, layout.panelLines.begin() + 1 + count);
  for (int panel = 1; panel <= count; ++panel)
    for (int line = 1; line <= Lines(lineCount); ++line)
      if (layout.panelLines[panel][line] != 0) layout.panelLines[panel][line] = 1;
}

void MergeAllPanels(PanelLayout& layout, int lineCount) {
  const int count = std::clamp<int>(layout.panelCount, 0, Panels(layout));
  // Gathered in a separate row because panel 1 is itself cleared before the result is stored.
  PanelRow merged{};
  for (int panel = 1; panel <= count; ++panel)
    for (int line = 1; line <= Lines(lineCount); ++line)
      if (layout.panelLines[panel][line] != 0) merged[line] = 1;
  for (int panel = 1; panel <= Panels(layout); ++panel) layout.panelLines[panel].fill(0);
  layout.panelLines[1] = merged;
  layout.panelCount = 1;
}

void MergePicked(PanelLayout& layout, std::span<const int> picked, int lineCount) {
  int target = 0;
  for (int panel = 1; panel <= Panels(layout) && target == 0; ++panel)
    for (int line = 1; line <= Lines(lineCount); ++line)
      if (layout.panelLines[panel][line] != 0 && IsPicked(picked, line)) target = panel;
  if (target == 0) return;

  // The new layout is built aside, since later panels are still read from the old one. Example:
  // panels {1,2}, {3,4,5}, {6} with 2 and 4 picked give target 1, which becomes {1,2,4,5}; {3} and
  // {6} become panels 2 and 3.
  std::vector<PanelRow> result(static_cast<size_t>(Panels(layout)) + 1, PanelRow{});
  int nextNumber = 1;
  for (int panel = 1; panel <= Panels(layout); ++panel) {
    PanelRow kept{};
    bool anyKept = false, moving = false;
    for (int line = 1; line <= Lines(lineCount); ++line) {
      if (layout.panelLines[panel][line] == 0) continue;
      // Once set, this stays set for the rest of the panel, so unpicked lines after the first
      // picked one move too.
      moving = moving || IsPicked(picked, line);
      if (moving || panel == target) {
        result[static_cast<size_t>(target)][line] = 1;
      } else {
        kept[line] = 1;
        anyKept = true;
      }
    }
    if (!anyKept) continue;  // a panel left with nothing takes no number
    // The target's number is reserved. The target never keeps lines here, so at most Panels - 1
    // others need numbers and the index stays inside `result`.
    if (nextNumber == target) ++nextNumber;
    for (int line = 1; line <= Lines(lineCount); ++line)
      if (kept[line] != 0) result[static_cast<size_t>(nextNumber)][line] = 1;
    ++nextNumber;
  }
  for (int panel = 1; panel <= Panels(layout); ++panel)
    layout.panelLines[panel] = result[static_cast<size_t>(panel)];
  layout.panelCount = static_cast<int16_t>(CountPanelsWithMembers(layout, lineCount));
}

}  // namespace vel
