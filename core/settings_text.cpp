#include "core/settings_text.h"

namespace vel {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A quoted text from just after its opening quote: up to the lone closing
// quote (or the line's end when it has none), "" standing for one quote.
std::string QuotedText(std::string_view rest) {
  std::string text;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '"') {
      text.push_back(rest[i]);
      continue;
    }
    if (i + 1 < rest.size() && rest[i + 1] == '"') {
      text.push_back('"');
      ++i;
      continue;
    }
    break;
  }
  return text;
}

}  // namespace

std::string SettingsTextLine(std::string_view text) {
  std::string line = "\"";
  for (char c : text) {
    if (c == '"')
      line += "\"\"";
    else if (c == '\r' || c == '\n')
      line.push_back(' ');
    else
      line.push_back(c);
  }
  line.push_back('"');
  return line;
}

std::string SettingsTextFromLine(std::string_view line) {
  std::string_view text = TrimBlanks(line);
  if (!text.empty() && text.front() == '"') return QuotedText(text.substr(1));
  return std::string(TrimBlanks(text.substr(0, text.find(','))));
}

std::optional<std::string> ReadSettingsText(File& file) {
  std::string line;
  if (!file.readLine(line).ok()) return std::nullopt;
  return SettingsTextFromLine(line);
}

}  // namespace vel
