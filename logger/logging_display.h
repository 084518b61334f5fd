#pragma once
// The logging display: live values, the running graph and the reading
// records, from SPACE in the SETUP state until it goes back to SETUP.

#include "logger/rec72k.h"

namespace vel {

/// Draws the graph panels with their axes for the setup's component (the
/// SETUP state shows them too); panel ranges from the instrument ranges.
void DrawGraphPanels(Rec72k& program, LoggingSession& session);

/// A new line was created: the graph's station window starts at the start
/// station and the curves start afresh.
void StartGraphLine(Rec72k& program, LoggingSession& session);

/// Runs the logging loop until Esc, the link being given up, the readings
/// limit or a reading that could not be written (the file is given up
/// then); back in the SETUP state then.
void RunLoggingDisplay(Rec72k& program, LoggingSession& session);

}  // namespace vel
