#pragma once
// Taking a reading while logging: the step it is of, its record written
// whole to the data file, the counts, and the data file given up when the
// file is full or a record cannot be written.

#include <cstdint>

#include "logger/rec72k.h"

namespace vel {

inline constexpr int32_t kReadingsLimit = 32000;
inline constexpr int32_t kWarningReadings = 31900;

/// The step the next reading is of (1 to the plan's step count).
int NextStep(const LoggingSession& session);

/// The planned mode and orientation of `step`.
const PlanStep& StepOf(const LoggingSession& session, int step);

enum class Taken { kTaken, kRefused, kLimitReached, kFailed };

/// Takes the reading just acquired: refused when the instrument is not in
/// the step's mode, written, counted and plotted otherwise. kLimitReached
/// and kFailed (the reading could not be written) end the logging; the
/// file is given up then.
Taken TakeReading(Rec72k& program, LoggingSession& session);

/// Whether this reading is offered for logging: every one in auto mode, the
/// first of each trigger press in manual mode.
bool OfferedForLogging(LoggingSession& session);

}  // namespace vel
