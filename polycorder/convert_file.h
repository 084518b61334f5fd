#pragma once
// ConvertPolycorderFile: a Polycorder file on the disk into a data file,
// and the conversion screen of the main menu that asks for the files.

#include <string>
#include <vector>

#include "platform/files.h"
#include "shell/vel72k.h"

namespace vel {

/// The lines of a text file. A line too long for the file service ends the
/// file there, as the end of the good data.
Result<std::vector<std::string>> ReadTextLines(Files& files, const std::string& name);

/// With a source name: converts it into `target`, written under a temporary
/// name and renamed when complete, so an interrupted conversion never leaves
/// a file that looks whole; a beep at the end. With an empty source: the
/// conversion screen, until Esc. The failure of a file comes back.
Status ConvertPolycorderFile(Vel72k& program, const std::string& source, const std::string& target);

/// The conversion screen alone.
void ConversionScreen(Vel72k& program);

/// The default data file of a Polycorder file: its name without directory,
/// up to its first ".", followed by ".K72".
std::string DefaultConvertedName(const std::string& source);

}  // namespace vel
