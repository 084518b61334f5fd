#pragma once
// Texts of the programs' settings files ("PLOT72K.INI", "PRNT72K.INI").
//
// A text stands alone on its line. It is written in double quotes, with
// each double quote inside it doubled, so a title holding a comma, a
// leading double quote, or leading and trailing blanks comes back exactly
// as written and never shifts the items after it. Files of the classic
// form still read: a quoted text runs to its closing quote (a doubled quote
// inside is one quote), and a bare text runs to the first comma with its
// leading and trailing blanks removed, as free-format input takes it. What
// follows the text on its line is ignored, so a stray comma in an old file
// costs that text's tail, not the fields after it.

#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace vel {

/// The line (without its end) that stores `text`. Line ends inside the
/// text, which no prompt accepts, are written as blanks so the file keeps
/// one text per line.
std::string SettingsTextLine(std::string_view text);

/// The text one line of a settings file holds (see above).
std::string SettingsTextFromLine(std::string_view line);

/// Reads the next line of `file` as a settings text; nullopt when no line
/// is left or reading fails. The lines before it must have been read whole
/// (as ReadSettingsNumber and readLine do).
std::optional<std::string> ReadSettingsText(File& file);

}  // namespace vel
