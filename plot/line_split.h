#pragma once
// The curve editor's Home with a name: the line split in two at a point. The
// new line comes right after the old one, so every later line moves up by
// one number with everything the program keeps per line: its store entry,
// its curve attributes and its memberships of every panel, whichever panel
// it is in. The new line starts as a copy of the old one's (the same panels,
// so both parts show in the same panel).

#include <string>

#include "shell/vel72k.h"

namespace vel {

/// Splits `line` before point `at` (firstPoint < at <= lastPoint) into
/// `line` (up to at - 1) and line + 1 named `name` (from at). False, with
/// nothing changed, when the store holds kMaxLines lines or `at` is outside.
bool SplitLine(Vel72k& program, int line, int at, const std::string& name);

}  // namespace vel
