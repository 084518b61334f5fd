#pragma once
// The screen of the GPS merge menu: title, the thirteen items with the
// settings' values, the highlight, and the one-time note on the W and N
// formats.

#include <string>
#include <vector>

#include "gps/gps_settings.h"
#include "shell/vel72k.h"

namespace vel {

inline constexpr int kGpsMenuFirstRow = 5;
inline constexpr int kGpsMenuCol = 16;
inline constexpr int kGpsMenuItems = 13;

/// The labels of items 1 to 13 (index 0 unused), as the highlight shows them.
const std::vector<std::string>& GpsMenuLabels();
MenuGrid GpsMenuGrid();

/// The value shown after an item's label (items 1 to 10).
std::string GpsMenuValue(const GpsMergeSettings& settings, int item);

/// The whole menu screen with item 1 highlighted.
void DrawGpsMenuScreen(Vel72k& program, const GpsMergeSettings& settings);
/// After an item's dialogue: rows 19-22 cleared, the item's row drawn again
/// with its value and highlighted, the arrow-key prompt back on row 24.
void RedrawGpsMenuItem(Vel72k& program, const GpsMergeSettings& settings, int item);
/// The note on the W or N format the first time one of them is chosen.
void ShowGpsFormatNote(Vel72k& program, GpsMergeSettings& settings);

}  // namespace vel
