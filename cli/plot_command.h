#pragma once
// "plot": the plot of the entered lines as the stream the dot-matrix printer
// plot sends to the printer, from the screen plot's defaults and the
// printer plot menu's settings ("PRNT72K.INI" in the current folder when
// present).

#include <string>

#include "cli/batch_session.h"

namespace vel::cli {

struct PlotRequest {
  std::string input;
  char mode = 'V';
  char orientation = '1';
  std::string escp;  // the printer stream's file ("-" is stdout)
  bool force = false;
};

MaybeFailure RunPlot(BatchSession& session, const PlotRequest& request);

}  // namespace vel::cli
