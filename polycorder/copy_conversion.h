#pragma once
// The end of a copy: each copied disk file converted into a data file
// (with the question when that exists), then the reports of files listed
// but missing and of files from other instruments.

#include <string>

#include "platform/keyboard.h"
#include "polycorder/copy_state.h"

namespace vel {

/// Converts what the transfer copied: for ALL (singleDisk empty) every
/// disk file named in the copied list, else the one disk file. Then the
/// reports; both lists are emptied. A file failure comes back.
Status ConvertCopiedFiles(Vel72k& program, CopyState& state, const std::string& singleDisk);

/// The boxed question about a file already on the disk (rows 10-18): true
/// with `answer` empty for O, true with the new name typed, false after Esc.
bool AskOverwrite(ConsoleKit& kit, Keyboard& keyboard, const std::string& name,
                  const std::string& hint, std::string& answer);

/// True for the names of the copy's own temporary files.
bool NamesCopyTemporary(const std::string& name);

/// True for names no copy may write: the temporaries and the store's
/// scratch file.
bool NamesScratchFileOf(Vel72k& program, const std::string& name);

/// The reports of a transfer (missing files, other instruments), each
/// waiting for a key; both lists are emptied.
void ShowTransferReports(Vel72k& program, CopyState& state);

}  // namespace vel
