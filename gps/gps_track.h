#pragma once
// The track of a merge on the graphics screen: every position of the
// created file as a point, in a square extent with margins, the extent
// written on the last text row.

#include <string>

#include "gps/gps_matcher.h"
#include "gps/gps_settings.h"
#include "shell/vel72k.h"

namespace vel {

/// The plot box and text rows of a graphics mode.
struct GpsTrackScreen {
  int textRows = 0;
  int bottom = 0;  // the plot box's lowest pixel row
};
/// VGA, EGA and CGA; none for another mode.
bool GpsTrackScreenOfMode(int mode, GpsTrackScreen& screen);

/// The world window of the track: the extent made square (the longer side
/// wins), then widened by 10 x-pixels and 25 y-pixels' worth each side.
GpsExtent GpsTrackWindow(GpsExtent extent, int bottom);

/// Draws the track of `fileName` (lines beginning "L" skipped) and waits
/// for a key; the screen is in text mode afterwards.
void plotTrack(Vel72k& program, const std::string& fileName, const GpsExtent& extent,
               GpsFormat format);

}  // namespace vel
