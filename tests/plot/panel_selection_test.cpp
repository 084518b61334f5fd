// Select and Merge on the panel layout.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "plot/panel_selection.h"

namespace vel::testing {
namespace {

// A layout of panels given as their members, all shown.
PanelLayout Layout(const std::vector<std::vector<int>>& panels) {
  // Panels and lines are numbered from 1, so index 0 stays unused. An entry is 0 for a line
  // outside the panel, 1 for a shown member, 2 for a picked one and -1 for a member that is not
  // shown.
  PanelLayout layout;
  for (size_t p = 0; p < panels.size(); ++p)
    for (int line : panels[p]) layout.panelLines[p + 1][static_cast<size_t>(line)] = 1;
  // panelCount is the number of shown panels and panelTotal that of all panels; they are equal
  // here because every panel is shown.
  layout.panelCount = layout.panelTotal = static_cast<int16_t>(panels.size());
  return layout;
}

// Panel number -> members with their entries, for panels holding any.
std::map<int, std::map<int, int>> Members(const PanelLayout& layout, int lines) {
  // Looks through all kMaxLines panels, not just the first panelTotal, so an entry left behind in
  // a higher panel makes a comparison fail.
  std::map<int, std::map<int, int>> members;
  for (int p = 1; p <= kMaxLines; ++p)
    for (int line = 1; line <= lines; ++line)
      if (layout.panelLines[p][line] != 0) members[p][line] = layout.panelLines[p][line];
  return members;
}

using M = std::map<int, std::map<int, int>>;

TEST(SelectPanels, PickedLinesOfTwoPanelsShowTwoPanelsOfOnlyThem) {
  PanelLayout layout = Layout({{1}, {2, 3}, {4}, {5, 6}});
  const std::vector<int> picked{6, 2};
  ShowOnlyPicked(layout, picked, 6);
  EXPECT_EQ(layout.panelCount, 2);
  EXPECT_EQ(layout.panelTotal, 4);
  EXPECT_EQ(Members(layout, 6),
            (M{{1, {{1, -1}}}, {2, {{2, 2}, {3, -1}}}, {3, {{4, -1}}}, {4, {{5, -1}, {6, 2}}}}));
}

TEST(SelectPanels, InvertReversesThePanelsWithEveryMemberShown) {
  PanelLayout layout = Layout({{1}, {2, 3}, {4}});
  // A hidden member, to show that inverting sets it back to 1. The last argument below is the
  // number of lines, 4, not of panels.
  layout.panelLines[2][3] = -1;
  InvertPanels(layout, 4);
  EXPECT_EQ(layout.panelCount, 3);
  EXPECT_EQ(Members(layout, 4), (M{{1, {{4, 1}}}, {2, {{2, 1}, {3, 1}}}, {3, {{1, 1}}}}));
}

TEST(SelectPanels, InvertHoldsAsManyPanelsAsTheStoreHasLines) {
  std::vector<std::vector<int>> panels;
  for (int line = 1; line <= kMaxLines; ++line) panels.push_back({line});
  PanelLayout layout = Layout(panels);
  InvertPanels(layout, kMaxLines);
  for (int p = 1; p <= kMaxLines; ++p) {
    ASSERT_EQ(layout.panelLines[p][kMaxLines + 1 - p], 1) << "panel " << p;
  }
}

TEST(MergePanels, AllMembersGoIntoPanelOne) {
  PanelLayout layout = Layout({{1}, {2, 3}, {4}});
  MergeAllPanels(layout, 4);
  EXPECT_EQ(layout.panelCount, 1);
  // Merging everything lowers only the shown count; the total keeps its 3.
  EXPECT_EQ(layout.panelTotal, 3);
  EXPECT_EQ(Members(layout, 4), (M{{1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}}}));
}

struct MergeCase {
  const char* label;
  std::vector<std::vector<int>> panels;
  // In the order of picking, which the merge must not depend on.
  std::vector<int> picked;
  M expected;
  int panelCount;
};

// In each case the joined panel stands at the lowest number among the picked panels: picks 4, 2
// give panel 2, and picks 3, 1 give panel 1.
const MergeCase kMerges[] = {
    {"PanelsTwoAndFourOfFour",
     {{1}, {2}, {3}, {4}},
     {2, 4},
     {{1, {{1, 1}}}, {2, {{2, 1}, {4, 1}}}, {3, {{3, 1}}}},
     3},
    {"PickOrderDoesNotMatter",
     {{1}, {2}, {3}, {4}},
     {4, 2},
     {{1, {{1, 1}}}, {2, {{2, 1}, {4, 1}}}, {3, {{3, 1}}}},
     3},
    // From the first picked member on, a panel's members move to the target.
    {"LaterMembersMoveWithThePicked",
     {{1, 2}, {3, 4, 5}},
     {1, 4},
     {{1, {{1, 1}, {2, 1}, {4, 1}, {5, 1}}}, {2, {{3, 1}}}},
     2},
    // A panel left empty takes no number; the others close up around the target.
    {"EmptiedPanelTakesNoNumber",
     {{1}, {2}, {3}, {4}, {5}},
     {2, 3},
     {{1, {{1, 1}}}, {2, {{2, 1}, {3, 1}}}, {3, {{4, 1}}}, {4, {{5, 1}}}},
     4},
    {"TargetLaterThanFirstNumber",
     {{1}, {2}, {3}, {4}},
     {3, 1},
     {{1, {{1, 1}, {3, 1}}}, {2, {{2, 1}}}, {3, {{4, 1}}}},
     3},
};

TEST(MergePanels, PickedLinesJoinTheFirstPickedPanel) {
  for (const auto& c : kMerges) {
    SCOPED_TRACE(c.label);
    PanelLayout layout = Layout(c.panels);
    MergePicked(layout, c.picked, 5);
    EXPECT_EQ(Members(layout, 5), c.expected);
    EXPECT_EQ(layout.panelCount, c.panelCount);
  }
}

}  // namespace
}  // namespace vel::testing
