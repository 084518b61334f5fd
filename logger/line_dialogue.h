#pragma once
// The line dialogue of the logging screen and the creation of a line with
// its records in the data file.

#include <string>

#include "logger/dialogue_lines.h"
#include "logger/rec72k.h"

namespace vel {

/// Longest line name a file keeps; the field takes one more character.
inline constexpr size_t kLineNameLength = 8;
/// Lines a data file can hold.
inline constexpr int kMaxLinesInFile = 60;

/// What the line dialogue keeps between its showings: the summary of the
/// last line as it was first shown after that line was created.
struct LineDialogueMemo {
  std::string lastLineRow;
};

/// Asks for a new line of the open data file and creates it. `fromFile` is
/// true when the file dialogue opened it (then "N" goes back there).
DialogueOutcome RunLineDialogue(Rec72k& program, LoggingSession& session, LineDialogueMemo& memo,
                                bool fromFile);

/// The name as kept: blanks at both ends removed, cut to eight characters.
std::string KeptLineName(const std::string& typed);

/// "North", "South", "West", "East" or "" for a direction letter.
std::string DirectionWord(char direction);

/// Writes the header (first line of the file), the L and the T record, each
/// whole on the device before the next, then counts the line.
/// On a failure nothing is counted and the failure comes back.
Status CreateLine(Rec72k& program, LoggingSession& session, const std::string& name);

}  // namespace vel
