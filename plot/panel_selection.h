#pragma once
// The panel layout changes of Select and Merge. In panelLines an entry is a
// line's membership of a panel: 0 none, 1 shown, 2 shown as selected, -1
// hidden; every nonzero entry is a member. `lineCount` is the store's
// number of lines.

#include <span>

#include "core/plot_settings.h"

namespace vel {

/// Select "E": every member of panels 1..panelTotal is hidden, then the
/// picked lines are shown, selected, in their panels; panelCount becomes the
/// number of panels holding a picked line.
void ShowOnlyPicked(PanelLayout& layout, std::span<const int> picked, int lineCount);

/// Select "I": the panels 1..panelCount in reverse order, every member of
/// them shown; members of later panels stay hidden.
void InvertPanels(PanelLayout& layout, int lineCount);

/// Merge "A": every member of panels 1..panelCount shown in panel 1; the
/// other panels emptied; one panel.
void MergeAllPanels(PanelLayout& layout, int lineCount);

/// Merge "E": the first panel holding a picked line takes, from every other
/// panel, its first picked member and the members after it; the panels left
/// are numbered in order around the target's number, and panels left empty
/// take none. Every member is shown; panelCount counts the panels holding
/// members. Nothing changes when no picked line is a member.
void MergePicked(PanelLayout& layout, std::span<const int> picked, int lineCount);

}  // namespace vel
