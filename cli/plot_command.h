#pragma once
// "plot": the hardcopy of the entered lines from the screen plot's
// defaults: the stream the dot-matrix printer plot sends to the printer
// (its menu's settings, "PRNT72K.INI" in the current folder when present),
// or the plotter or LaserJet plot as HPGL or as a vector file (the plotter
// menu's settings, "PLOT72K.INI" when present).

#include <string>

#include "cli/batch_session.h"

namespace vel::cli {

struct PlotRequest {
  std::string input;
  char mode = 'V';
  char orientation = '1';
  /// What to make, by its option's name: "escp", "hpgl", "laserjet", "svg",
  /// "pdf" or "png" ("svg", "pdf" and "png" draw the plotter's plot).
  std::string kind;
  std::string output;  // "-" is stdout
  bool force = false;
};

MaybeFailure RunPlot(BatchSession& session, const PlotRequest& request);

}  // namespace vel::cli
