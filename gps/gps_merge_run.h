#pragma once
// "C R E A T E   F I L E" of the GPS merge: the GPS file turned into fixes,
// the data file into timed readings (both through intermediate files, so a
// day of fixes takes no more memory than a minute of them), every reading
// given the position between the two fixes around its time, and the XYZ
// lines written to the file to be created; then the end reports and the
// track on the graphics screen.
//
// A failure never ends the program: a file that is not of its format gets
// its message, the run's files are closed, the intermediate files removed,
// and the menu comes back with the entered data as it was.

#include "gps/gps_settings.h"
#include "shell/vel72k.h"

namespace vel {

/// Runs one merge with the menu's settings; the three names are upper-cased.
void runGpsMerge(Vel72k& program, GpsMergeSettings& settings);

}  // namespace vel
