#include "plot/geometry_way.h"

#include <algorithm>

#include "plot/line_window.h"

namespace vel {

bool ChoosesMarkerAdjustment(Vel72k& program, int line, bool allLines) {
  if (allLines || line < 1 || line > std::min<int>(program.store.profileCount, kMaxLines)) {
    return false;
  }
  if (program.store.lines[static_cast<size_t>(line)].hasMarkers != 1) return false;
  program.kit.ClearRow(1, 1);
  PrintInColour(program, 1, 2, colour::kLightGrey,
                "Auto adjust of fidiutial markers (Y)es/(N)o (default is N):");
  return ReadAnswerLetter(program) == 'Y';
}

}  // namespace vel
