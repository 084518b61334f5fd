#include "core/video_choice_menu.h"

#include "core/video_choices.h"

namespace vel {

int ChooseVideoChoice(ConsoleKit& kit) {
  const MenuGrid grid{14, 29, 0, 7, &VideoChoiceLabels(), 1, 7};
  kit.SetTextColour(grid.fg, grid.bg);
  for (int item = 1; item <= grid.perColumn; ++item)
    kit.PrintAt(grid.firstRow - 1 + item, grid.firstCol, VideoChoiceLabels()[item]);
  MenuHighlight at = MenuHighlight::First(grid);
  kit.ShowHighlight(grid, at);
  return kit.RunMenu(grid, at);
}

}  // namespace vel
