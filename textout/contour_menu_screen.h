#pragma once
// The "Contour File Menu" screen: the store's counts, the nine items with
// the options' values, and the highlight.

#include <string>
#include <vector>

#include "shell/vel72k.h"
#include "textout/contour_options.h"

namespace vel {

/// Layout of the menu's one column of items.
inline constexpr int kContourMenuFirstRow = 7;
inline constexpr int kContourMenuCol = 16;
inline constexpr int kContourMenuItems = 9;

/// The highlight labels of items 1 to 9 (index 0 unused).
const std::vector<std::string>& ContourMenuLabels();
/// The menu's items as the highlight moves over them.
MenuGrid ContourMenuGrid();

/// The text of an item's row: label, padding and value for items 1 to 6.
std::string ContourMenuRowText(const ContourFileOptions& options, int item);

/// Draws the whole menu screen with the highlight on item 1.
void DrawContourMenuScreen(Vel72k& program, const ContourFileOptions& options);

/// Prints an item's row again with its value, and the highlight over its
/// label.
void RedrawContourMenuRow(Vel72k& program, const ContourFileOptions& options, int item);

}  // namespace vel
