#pragma once
// The F1 window of the conversion screen: the files of the current
// directory that may be Polycorder data files, paged, until Delete.

#include <string>
#include <vector>

#include "core/console_kit.h"
#include "platform/files.h"

namespace vel {

/// The names the window offers: every file but data files, programs,
/// settings and batch files (".K72", ".EXE", ".INI", ".BAT").
std::vector<std::string> PossibleDataFiles(const std::vector<FoundFile>& found);

/// Shows the window (or, with no file, the tone and the note on row 22)
/// and puts the screen back when it is erased. False when there was none.
bool ShowConversionFileList(ConsoleKit& kit, Files& files);

}  // namespace vel
