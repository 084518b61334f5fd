#include "logger/step_plan.h"

#include <cctype>
#include <string>

namespace vel {

void PlanFixedModeSteps(SurveySetup& setup) {
  setup.modeCount = 1;
  setup.stepCount = setup.orientationCount;
  for (int step = 1; step <= setup.stepCount; ++step)
    setup.stepPlan[step] = PlanStep{setup.dipoleMode, static_cast<char>('0' + step)};
}

bool AskBothModeSteps(Rec72k& program, SurveySetup& setup) {
  ConsoleKit& kit = program.kit;
  setup.modeCount = 2;
  setup.stepCount = static_cast<int16_t>(2 * setup.orientationCount);
  bool finished = true;
  for (int step = 1; step <= setup.stepCount && finished; ++step) {
    const char orientation = step <= 2 ? '1' : '2';
    kit.PrintAt(8 + step, 16,
                std::string("Enter Dipole Mode for Orientation ") + orientation + " :");
    for (;;) {
      std::string key = program.platform.keyboard.read();
      if (IsEsc(key)) {
        finished = false;
        break;
      }
      // Only V and H: the instrument reports no other mode, so a step planned
      // with any other letter would refuse every reading and hold the line.
      const char mode = key.size() == 1
                            ? static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])))
                            : '\0';
      if (mode != 'V' && mode != 'H') {
        kit.Beep(tone::kLoggerRefusal);
        continue;
      }
      kit.PrintAt(8 + step, 16 + 37, std::string(1, mode));
      setup.stepPlan[step] = PlanStep{mode, orientation};
      break;
    }
  }
  for (int step = 1; step <= setup.stepCount; ++step)
    kit.PrintAt(8 + step, 11, std::string(50, ' '));
  return finished;
}

void SetStepColours(SurveySetup& setup, const std::array<int16_t, 13>& colourTable) {
  setup.stepColours[1][0] = 7;
  setup.stepColours[2][0] = 7;
  for (int step = 1; step <= 4; ++step) {
    const PlanStep& plan = setup.stepPlan[step];
    const int o = plan.orientation == '1' ? 0 : 4;
    const int m = plan.mode == 'V' ? 1 : 2;
    setup.stepColours[1][step] = colourTable[o + m];
    setup.stepColours[2][step] = colourTable[o + m + 2];
  }
}

}  // namespace vel
