#pragma once
// Files the logger must never log into: its settings file, written over the
// readings at "End Program", and the processing program's scratch files,
// emptied at its next start or holding a running copy's points.

#include <string>

#include "platform/files.h"

namespace vel {

/// The first line of the refusal of `name` as the data file, or "" when the
/// file may be used. Files are compared, not names, and a name not made yet
/// counts when the later write of a reserved name would find it (same
/// folder, same name but for case).
std::string DataFileRefusal(Files& files, const std::string& name);

}  // namespace vel
