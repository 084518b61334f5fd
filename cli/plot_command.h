#pragma once
// "plot": the screen plot of the entered lines as a picture, or their
// hardcopy: the stream the dot-matrix printer plot sends to the printer
// (its menu's settings, "PRNT72K.INI" in the current folder when present),
// or the plotter or LaserJet plot as HPGL or as a vector file (the plotter
// menu's settings, "PLOT72K.INI" when present). The screen plot menu's
// settings start from its defaults and take the answers given as options,
// checked and set as the menu does.

#include <array>
#include <string>

#include "cli/batch_session.h"

namespace vel::cli {

/// The options of the screen plot menu's items 2-7 and 9-14, in item order.
inline constexpr const char* kPlotPairOptions[6] = {"--length-range",      "--conductivity-range",
                                                    "--inphase-range",     "--length-tics",
                                                    "--conductivity-tics", "--inphase-tics"};
inline constexpr const char* kPlotChoiceOptions[6] = {
    "--plotted-mode", "--components", "--orientations", "--grid-lines", "--markers", "--gaps"};

/// The answers given for the screen plot menu's items.
struct PlotMenuAnswers {
  /// Items 2-7 (index item - 2): "MIN,MAX" or "SMALL,LARGE"; empty when not
  /// given.
  std::array<std::string, 6> pairs;
  /// Items 9-14 (index item - 9): the answer key in upper case; '\0' when
  /// not given.
  std::array<char, 6> keys{};
};

struct PlotRequest {
  std::string input;
  char mode = 'V';         // 'V', 'H' or 'B': the lines of both modes
  char orientation = '1';  // '1', '2' or 'B'
  /// What to make, by its option's name: "png" (the screen plot), "escp",
  /// "hpgl", "laserjet", "svg", "pdf" or "plotter-png" ("svg", "pdf" and
  /// "plotter-png" draw the plotter's plot).
  std::string kind;
  std::string output;  // "-" is stdout
  bool force = false;
  PlotMenuAnswers answers;
  int screenMode = 12;  // the graphics mode of the screen plot: 12, 9 or 2
};

/// "ANSWER: reason" for an answer to item 2-7 that the menu refuses without
/// looking at the data (no comma, not ascending, too large, not positive),
/// or "" when it passes.
std::string PlotPairUsageError(int item, const std::string& answer);

MaybeFailure RunPlot(BatchSession& session, const PlotRequest& request);

}  // namespace vel::cli
