#pragma once
// "gps-merge": the GPS merge of the menu with its settings given on the
// command line. The merge keeps its work files (and its error list) beside
// the files it reads, so it runs on copies of them in the private folder;
// the created file and the error list are moved out when it is done.

#include <string>

#include "cli/command_failure.h"
#include "gps/gps_settings.h"

namespace vel::cli {

struct GpsMergeRequest {
  std::string dataFile;
  std::string gpsFile;
  std::string output;
  std::string errorList;  // "" = ERROR.LST beside the output
  bool force = false;
  GpsMergeSettings settings;  // the file names are set by the command (exportCrs checked)
};

MaybeFailure RunGpsMerge(const GpsMergeRequest& request);

}  // namespace vel::cli
