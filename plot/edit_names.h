#pragma once
// Names of the lines the curve editor saves: the edited line's name with a
// dash and the first letter that gives a name no line has yet.

#include <string>

#include "core/profile_store.h"

namespace vel {

/// `name` without a final "-" and letter, then "-" and the first of "A" to
/// "Z" that no line of the store is named with; the base cut so the name
/// fits 8 characters. "-Z" when every letter is taken.
std::string NextFreeLetterName(const ProfileStore& store, const std::string& name);

}  // namespace vel
