#pragma once
// The failure messages of the Polycorder screens, by classic code.

#include <string>

namespace vel {

/// The message for a failure code, without the code.
std::string PolycorderErrorText(int code);

}  // namespace vel
