/*
 * Turns tic values into text and joins line names; a name found anywhere in the text is skipped.
 */
#include "hardcopy/plot_labels.h"

#include "core/number_text.h"

namespace vel {

std::string TicLabelText(float value) {
  return NumberText(value);
}

void AddPanelName(std::string& names, std::string_view lineName) {
  if (names.empty()) {
    names = lineName;
  } else if (names.find(lineName) == std::string::npos) {
    names += " & ";
    names += lineName;
  }
}

}  // namespace vel
