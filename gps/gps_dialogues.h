#pragma once
// The dialogues of items 1 to 10 of the GPS merge menu, asked on rows 19 to
// 22 of the menu screen.

#include "gps/gps_settings.h"
#include "shell/vel72k.h"

namespace vel {

/// Runs the dialogue of item 1 to 10; the menu redraws the item afterwards.
void RunGpsItemDialogue(Vel72k& program, GpsMergeSettings& settings, int item);

/// Why a name typed for an input file is refused.
enum class GpsInputCheck { kFits, kMissing, kNotTimeStamped };
/// Looks for the file before opening it (nothing is created): it must be
/// longer than 3 bytes, and a data file must begin with "GP72".
GpsInputCheck CheckGpsInputFile(Files& files, const std::string& name, bool dataFile);

}  // namespace vel
