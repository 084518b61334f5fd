#pragma once
// The store keeps the points it cannot hold in memory in its scratch file,
// and so does every other copy of the program running in the same folder;
// an output written over any of them destroys entered data itself.

#include <string>

#include "shell/vel72k.h"

namespace vel {

/// True when `name` names this copy's scratch file or one another running
/// copy holds (whatever its spelling or path).
bool NamesScratchFile(Vel72k& program, const std::string& name);

}  // namespace vel
