#include "textout/contour_menu_screen.h"

#include "core/number_text.h"

namespace vel {

const std::vector<std::string>& ContourMenuLabels() {
  static const std::vector<std::string> kLabels = {
      "",
      "Format of created file",
      "Name of file to be created",
      "Dipoles Mode",
      "Instrument Orientation",
      "Components",
      "Survey geometry",
      "C R E A T E   F I L E",
      "Return to Main Menu",
      "End program",
  };
  return kLabels;
}

MenuGrid ContourMenuGrid() {
  return {kContourMenuFirstRow, kContourMenuCol, 0, kContourMenuItems, &ContourMenuLabels()};
}

std::string ContourMenuRowText(const ContourFileOptions& options, int item) {
  switch (item) {
    case 1:
      return "Format of created file     : " + ContourFormatText(options.contourFormat);
    case 2:
      return "Name of file to be created : " + options.contourFileName;
    case 3:
      return "Dipoles mode               : " + ContourModeText(options.contourMode);
    case 4:
      return std::string("Instrument Orientation     : ") + options.contourOrientation;
    case 5:
      return "Components                 : " + ContourComponentsText(options.contourComponents);
    case 6:
      return "Survey geometry            : " + SurveyGeometryDescription(options);
    default:
      return ContourMenuLabels().at(static_cast<size_t>(item));
  }
}

void DrawContourMenuScreen(Vel72k& program, const ContourFileOptions& options) {
  ConsoleKit& kit = program.kit;
  const ProfileStore& store = program.store;
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.screen().clear();
  kit.DrawScreenFrame(5, 16, 0, 23, 0, 0);
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.ShowCentred("*****   VEL72KRT  Contour File Menu   *****", 2);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ShowCentred(
      "There are" + NumberText(store.profileCount) + " profile lines in memory containing" +
          NumberText(static_cast<float>(store.pointCount - store.commentCount)) + " data points",
      4);
  for (int item = 1; item <= kContourMenuItems; ++item) {
    kit.PrintAt(kContourMenuFirstRow + item - 1, kContourMenuCol,
                ContourMenuRowText(options, item));
  }
  kit.ShowAnswerPrompt(24, 0);
  const MenuGrid grid = ContourMenuGrid();
  kit.ShowHighlight(grid, MenuHighlight::First(grid));
}

void RedrawContourMenuRow(Vel72k& program, const ContourFileOptions& options, int item) {
  ConsoleKit& kit = program.kit;
  const int row = kContourMenuFirstRow + item - 1;
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ClearRows(row, row);
  kit.PrintAt(row, kContourMenuCol, ContourMenuRowText(options, item));
  kit.SetTextColour(colour::kBlack, colour::kLightGrey);
  kit.PrintAt(row, kContourMenuCol, ContourMenuLabels()[static_cast<size_t>(item)]);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
}

}  // namespace vel
