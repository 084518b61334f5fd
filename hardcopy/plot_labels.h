#pragma once
// Label texts the hardcopies write beside their panels.

#include <string>
#include <string_view>

namespace vel {

/// A tic label: the shortest decimal form of at most 7 significant digits,
/// a leading blank for values not below 0, no trailing blank (" 50", "-50").
std::string TicLabelText(float value);

/// A panel's name text grows by each drawn line's name: the first starts
/// it, a later one not already contained in it is added after " & ".
void AddPanelName(std::string& names, std::string_view lineName);

}  // namespace vel
