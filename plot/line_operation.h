#pragma once
// The line operations of the plot screen, one per function key: Status
// (F5), Save (F9), Param (F2), Modify (F1), Select (F6) and Merge (F7). Each
// opens the shared window over the plot (line_window.h) and leaves the plot
// as it found it, apart from row 1; the key loop then acts on the status
// handed back.

#include "shell/vel72k.h"

namespace vel {

/// The operations by their classic numbers.
enum class LineOperationMode : int {
  kStatus = 0,
  kSave = 1,
  kParam = 2,
  kModify = 3,
  kSelect = 4,
  kMerge = 5,
};

/// Runs one operation. kNone, or for Select and Merge kTooFewLines,
/// kNoneSelected or kReassign (the panels are to be assigned afresh).
PlotStatus LineOperation(Vel72k& program, LineOperationMode mode);

/// The operations of their own files.
void SaveLines(Vel72k& program);
void ChangeLineParameters(Vel72k& program);
void ModifyLines(Vel72k& program);

}  // namespace vel
