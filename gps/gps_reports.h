#pragma once
// The messages and reports of a merge run on the lower rows of the menu
// screen.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/console_kit.h"
#include "gps/gps_record_reader.h"

namespace vel {

/// A two-line message window of the merge.
void ShowGpsMessage(ConsoleKit& kit, std::string_view line1, std::string_view line2);
/// "This format of position file not supported" and what the key does; waits.
void ShowFormatFailure(ConsoleKit& kit, GpsFormatFailure failure);
/// "Some records from input file(s) were skipped" ...; waits.
void ShowSkippedRecordsReport(ConsoleKit& kit);
/// "No records written to created file." ...; waits.
void ShowNothingWrittenReport(ConsoleKit& kit);
/// The GPS file held fewer than two good fixes; waits.
void ShowTooFewFixesReport(ConsoleKit& kit);

/// The plain number form of a counter: " 12 ", "-3 ".
std::string IntegerOutput(int64_t value);

}  // namespace vel
