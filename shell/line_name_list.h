#pragma once
// The F1 list of the profile lines of the opened file at the line question.

#include <string>

#include "shell/vel72k.h"

namespace vel {

/// Lists the line names of `fileName` in eight columns, with a message when
/// a line is not named; a file error is shown in its message box.
void ShowLineNameList(Vel72k& program, const std::string& fileName);

}  // namespace vel
