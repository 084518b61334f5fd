#include <string>
#include <string_view>
#include <vector>

#include "plot/panel_plot.h"

namespace vel {
namespace {

// Widens a range of zero width to min..min+1; true when it did.
bool Widen(float& low, float& high) {
  if (low != high) return false;
  high = low + 1;
  return true;
}

void WarnWidened(Vel72k& program, const std::vector<std::string_view>& axes) {
  ConsoleKit& kit = program.kit;
  const int count = static_cast<int>(axes.size());
  kit.SetTextColour(colour::kLightGrey, colour::kRed);
  kit.DrawSingleBox(15, 5, 18 + count, 74);
  for (int i = 0; i < count; ++i) {
    kit.ShowCentred("!!! Range of " + std::string(axes[i]) + " is 0, program sets range Min, Min+1",
                    17 + i);
  }
  kit.ShowCentred(" press any key to continue ", 17 + count);
  kit.WaitForKey();
}

}  // namespace

bool GoToPlotChecks(Vel72k& program) {
  if (program.panels.panelCount <= 0) {
    program.kit.ShowMessageBox(2, "No data to plot, number of panels is 0",
                               "Check Component, Mode and Orientation options", 15, 16);
    return false;
  }
  ScreenPlotSettings& s = program.plot;
  std::vector<std::string_view> widened;
  if (Widen(s.lengthMin, s.lengthMax)) widened.push_back("Length");
  if (Widen(s.condMin, s.condMax)) widened.push_back("Conductivity");
  if (Widen(s.inphaseMin, s.inphaseMax)) widened.push_back("Inphase");
  if (!widened.empty()) WarnWidened(program, widened);
  return true;
}

}  // namespace vel
