#pragma once
// "C R E A T E   F I L E": the records of every chosen line of the store
// written to the contour file, with the questions each line may need.

#include <functional>
#include <optional>
#include <string>

#include "shell/vel72k.h"
#include "textout/contour_options.h"
#include "textout/contour_placement.h"
#include "textout/reading_export.h"

namespace vel {

/// Answers to a line's geometry questions, given beforehand.
using GivenLineAnswers = std::function<std::optional<LineAnswers>(const std::string& lineName)>;

struct ContourFileOutcome {
  Status status;    // the first failure to open, write or close the file
  int records = 0;  // data records written
};

/// Opens options.contourFileName (appended to or created anew by
/// contourOpenMode), writes the lines of the chosen dipole mode and
/// orientation and closes the file, also after a failure. When the file
/// cannot take the records, a new file is removed and an appended one is
/// left as it was; a point that cannot be read ends the file before it. The
/// store is only read.
/// With `given`, the questions of each line are not asked: it answers them
/// for the line's name, and none omits the line. With `encoder` the
/// readings are written by it (a GIS export) instead of as the records of
/// contourFormat.
ContourFileOutcome WriteContourFile(Vel72k& program, ContourFileOptions& options,
                                    const GivenLineAnswers& given = {},
                                    ReadingEncoder* encoder = nullptr);

}  // namespace vel
