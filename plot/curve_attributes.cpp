#include "plot/curve_attributes.h"

#include <cmath>

#include "platform/screen.h"

namespace vel {
namespace {

// Index into profileColours: 1-4 for orientation 1 (conductivity V, inphase V,
// conductivity H, inphase H), 5-8 the same for orientation 2.
int ColourIndex(const ProfileLine& line, int component) {
  const bool horizontal = line.mode == 'H';
  const bool inphase = component == curve_component::kInphase;
  const int base = line.orientation == '2' ? 4 : 0;
  return base + 1 + (horizontal ? 2 : 0) + (inphase ? 1 : 0);
}

float CgaPattern(const Vel72k& program, const ProfileLine& line, int component) {
  const bool bothModesHorizontal = program.plot.plotMode == DipoleMode::kBoth && line.mode == 'H';
  if (component == curve_component::kInphase)
    return bothModesHorizontal ? line_pattern::kDashed : line_pattern::kDotted;
  return bothModesHorizontal ? line_pattern::kShortDashes : line_pattern::kSolid;
}

}  // namespace

void SetCurveAttributes(Vel72k& program, int line, int component) {
  if (line < 1 || line > kMaxLines || component < 1 || component > 2) return;
  const ProfileLine& profile = program.store.lines[line];
  int16_t& colour = program.curves.lineColour[line][component];
  float& style = program.curves.lineStyle[line][component];
  if (program.settings.display.screenMode == screen_mode::kCga) {
    colour = 1;
    style = CgaPattern(program, profile, component);
  } else {
    colour = program.settings.profileColours[ColourIndex(profile, component)];
    style = line_pattern::kSolid;
  }
}

uint16_t PatternBits(float style) {
  if (!(style >= -32768.0f && style <= 32767.0f)) return 0xFFFF;
  return static_cast<uint16_t>(static_cast<int16_t>(std::lround(style)));
}

}  // namespace vel
