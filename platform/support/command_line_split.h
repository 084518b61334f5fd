#pragma once
// Splitting a printer command setting ("lp -d 'Office Laser' -o raw") into
// the words of its argv. No shell ever sees the setting: white space
// separates words, single quotes keep everything literally, double quotes
// keep everything but \" and \\, and a backslash outside quotes takes the
// next character as it is. Nothing is expanded.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

/// The words of `text`; nullopt when a quote is not closed or the text ends
/// in a lone backslash.
std::optional<std::vector<std::string>> SplitCommandLine(std::string_view text);

}  // namespace vel
