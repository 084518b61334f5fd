#pragma once
// The text panel of the logging display: the right-hand area, the
// information rows, the label-row hints and the values that change while
// logging.

#include <string>
#include <string_view>

#include "logger/graph_panels.h"
#include "logger/rec72k.h"

namespace vel {

inline constexpr int kLabelColour = 15;
inline constexpr int kTextColour = 7;

/// Prints `text` at row, column in `colour` (the panel's own text colour
/// unless told).
void PrintAt(Screen& screen, int row, int column, std::string_view text, int colour = kTextColour);

/// Shows whether the display is logging or standing by.
void ShowLoggingState(Screen& screen, const LoggingSession& session);

/// Shows whether the reading tone is on.
void ShowSound(Screen& screen, const LoggingSession& session);

/// The rows of the right-hand area that do not change while logging.
void ShowRightHandArea(Rec72k& program, const LoggingSession& session);

/// The expected step on the second information row (manual mode).
void ShowNextStep(Screen& screen, const LoggingSession& session, int row);

/// The two information rows under the graph: mode, sampling, dipole mode.
void ShowInformationRows(Screen& screen, const LoggingSession& session, const GraphState& graph);

/// The label rows: scale hints in STAND BY, units while LOGGING in manual mode.
void ShowLabelRowHints(Screen& screen, const LoggingSession& session, const GraphState& graph);

/// The station, the readings, the ranges and the counts of the right-hand area.
void RefreshValues(Screen& screen, const LoggingSession& session);

/// The warning of the readings left before the file's limit, with its tone.
void ShowWarning(Rec72k& program, LoggingSession& session);

/// The last reading and its deviation on the label rows (manual mode).
void ShowManualValues(Screen& screen, const LoggingSession& session);

}  // namespace vel
