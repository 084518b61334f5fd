/*
 * Draws the positions of a created file as points on a graphics screen and returns to text mode
 * after a key. plotTrack checks the mode, prints the extent, maps the squared window onto the
 * screen and reads the file for its points. The caller supplies the extent, which is not worked
 * out here.
 */
#include "gps/gps_track.h"

#include "core/number_text.h"
#include "gps/gps_fields.h"

namespace vel {
namespace {

constexpr int kBoxTop = 9;
constexpr int kBoxRight = 639;

void ShowExtent(Vel72k& program, const GpsExtent& extent, GpsFormat format) {
  const std::string_view picture = format == GpsFormat::kNmea ? "######.#####" : "##########.#";
  // The row is asked for after plotTrack has set the text rows, so it is the last row of that
  // mode.
  const int row = program.platform.screen.rows();
  program.kit.PrintAt(
      row, 1,
      "Xmin,Ymin:" + FormatPicture(extent.xMin, picture) + FormatPicture(extent.yMin, picture));
  program.kit.PrintAt(
      row, 45,
      "Xmax,Ymax:" + FormatPicture(extent.xMax, picture) + FormatPicture(extent.yMax, picture));
}

void DrawPoints(Vel72k& program, const std::string& fileName) {
  auto opened = program.platform.files.open(fileName, OpenMode::kInput);
  // A file that cannot be opened leaves the box empty without a message.
  if (!opened.ok()) return;
  std::string line;
  while ((*opened)->readLine(line).ok()) {
    if (!line.empty() && line[0] == 'L') continue;
    const GpsNumber x = extractNumericField(line, 1, ' ');
    const GpsNumber y = extractNumericField(line, 2, ' ');
    if (x.ok && y.ok) program.platform.screen.pset(x.value, y.value, colour::kLightGrey);
  }
  (*opened)->close();
}

}  // namespace

bool GpsTrackScreenOfMode(int mode, GpsTrackScreen& screen) {
  switch (mode) {
    case screen_mode::kVga:
      screen = {60, 469};
      return true;
    case screen_mode::kEga:
      screen = {43, 339};
      return true;
    case screen_mode::kCga:
      screen = {25, 189};
      return true;
    default:
      return false;
  }
}

GpsExtent GpsTrackWindow(GpsExtent extent, int bottom) {
  const double dx = extent.xMax - extent.xMin, dy = extent.yMax - extent.yMin;
  if (dx > dy) {
    extent.yMax = extent.yMin + dx;
  } else {
    extent.xMax = extent.xMin + dy;
  }
  // A track of one point still needs a window around it.
  if (extent.xMax == extent.xMin) {
    extent.xMax += 1;
    extent.yMax += 1;
  }
  // With an extent of 0 to 639 by 0 to 100 and a bottom of 469, the height has grown to 639, sx is
  // 1 and sy is 639 / 460, about 1.39, so the window runs from -10 to 649 and from -34.7 to 673.7.
  const double sx = (extent.xMax - extent.xMin) / kBoxRight;
  const double sy = (extent.yMax - extent.yMin) / (bottom - kBoxTop);
  return {extent.xMin - 10 * sx, extent.xMax + 10 * sx, extent.yMin - 25 * sy,
          extent.yMax + 25 * sy};
}

void plotTrack(Vel72k& program, const std::string& fileName, const GpsExtent& extent,
               GpsFormat format) {
  Screen& screen = program.platform.screen;
  GpsTrackScreen track;
  // The table is asked first, so a mode it does not know is never set on the screen.
  if (!GpsTrackScreenOfMode(program.settings.display.screenMode, track) ||
      !screen.setMode(program.settings.display.screenMode)) {
    program.kit.ShowMessageBox(1, "NO GRAPHIC MODE", "", 20, 10);
    return;
  }
  screen.setTextRows(track.textRows);
  program.kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  ShowExtent(program, extent, format);
  const GpsExtent window = GpsTrackWindow(extent, track.bottom);
  screen.box(0, kBoxTop, kBoxRight, track.bottom, colour::kLightGrey);
  screen.setWorld(window.xMin, window.yMin, window.xMax, window.yMax, true);
  DrawPoints(program, fileName);
  screen.resetWorld();
  program.kit.PrintAt(1, 1, "File: " + fileName);
  program.kit.PrintAt(1, 40, "Press any key to continue");
  program.kit.WaitForKey();
  screen.setMode(screen_mode::kText);
}

}  // namespace vel
