#pragma once
// The fast copy: the PC drives the Polycorder's dump program. A request
// (a name and CR) is answered by a line count, -1 or nothing; the number 10
// starts the lines and acknowledges them; "XXXXX????" ends the transfer.
// Each file goes to a disk file in Polycorder format and is then converted.

#include "polycorder/copy_state.h"

namespace vel {

/// Runs a fast transfer of the requested name ("ALL" or one file), then
/// the conversion and the reports. A failure of the port or the disk comes
/// back for the copy screens' failure window (port and files closed).
Status FastTransfer(Vel72k& program, CopyState& state);

/// The header word of a copied file from its first line: "GP72K" after
/// "$G", "RT72K" after "$S", else "TR72K".
std::string CopiedHeaderWord(const std::string& firstLine);

/// The disk file of a name the Polycorder listed: the name without any
/// drive or directory, so a listed name cannot reach outside the current
/// directory ("NONAME" when nothing is left).
std::string PolycorderDiskName(const std::string& name);

/// A received line as the disk file keeps it: a leading "|" removed,
/// blanks trimmed at both ends.
std::string CleanReceivedLine(const std::string& line);

}  // namespace vel
