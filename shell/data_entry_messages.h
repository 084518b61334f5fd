#pragma once
// What the data entry dialogue and its lists show alike: the current folder
// and the message of a file error.

#include <string>

#include "shell/vel72k.h"

namespace vel {

/// The current folder as the screen shows it.
std::string CurrentDirectoryShown(Vel72k& program);

/// The message box of a file error at data entry.
void ShowDataEntryError(ConsoleKit& kit, Status status);

}  // namespace vel
