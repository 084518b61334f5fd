#include "platform/support/dos_names.h"

#include <algorithm>
#include <cctype>

namespace vel {

namespace {

char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != text.npos;
}

// Plain wildcard match over the whole name, by a table of "pattern from i
// matches name from j", so no pattern of many stars can make it slow.
bool MatchCore(std::string_view pattern, std::string_view name) {
  const size_t p = pattern.size();
  const size_t n = name.size();
  std::vector<char> next(n + 1, 0);
  std::vector<char> row(n + 1, 0);
  next[n] = 1;  // the empty pattern matches only the empty rest
  for (size_t i = p; i-- > 0;) {
    for (size_t j = n + 1; j-- > 0;) {
      const char pc = pattern[i];
      bool match = false;
      if (pc == '*') {
        match = next[j] || (j < n && row[j + 1]);
      } else if (pc == '?') {
        match = (j < n && next[j + 1]) || ((j == n || name[j] == '.') && next[j]);
      } else {
        match = j < n && Lower(pc) == Lower(name[j]) && next[j + 1];
      }
      row[j] = match;
    }
    std::swap(row, next);
  }
  return next[0];
}

// A drive's names start at its root and cannot leave it: ".." there stays
// at the root, as it did on the old system, so "A:\..\X" is "A:\X".
std::vector<std::string> KeptWithinRoot(const std::vector<std::string>& components) {
  std::vector<std::string> kept;
  for (const auto& component : components) {
    if (component == ".") continue;
    if (component == "..") {
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(component);
  }
  return kept;
}

}  // namespace

Result<DosName> ParseDosName(std::string_view name, bool allowWildcards) {
  const auto bad = Status::Fail(err::kBadFileName);
  if (name.find_first_not_of(' ') == name.npos) return bad;
  if (std::any_of(name.begin(), name.end(), IsControl)) return bad;
  DosName parsed;
  std::string_view rest = name;
  if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
    parsed.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    rest.remove_prefix(2);
  }
  if (rest.find(':') != rest.npos) return bad;
  parsed.absolute = !rest.empty() && IsSeparator(rest.front());
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = start;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    if (end > start) parsed.components.emplace_back(rest.substr(start, end - start));
    start = end + 1;
  }
  if (parsed.drive) parsed.components = KeptWithinRoot(parsed.components);
  for (size_t i = 0; i < parsed.components.size(); ++i) {
    if (!HasWildcard(parsed.components[i])) continue;
    if (!allowWildcards || i + 1 != parsed.components.size()) return bad;
  }
  return parsed;
}

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  const bool nameHasDot = name.find('.') != name.npos;
  if (pattern.size() >= 2 && pattern.ends_with(".*") && !nameHasDot) {
    return MatchCore(pattern.substr(0, pattern.size() - 2), name);
  }
  if (pattern.ends_with('.') && pattern != "." && pattern != "..") {
    return !nameHasDot && MatchCore(pattern.substr(0, pattern.size() - 1), name);
  }
  return MatchCore(pattern, name);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
  const auto lowerLess = [](char x, char y) {
    return static_cast<unsigned char>(Lower(x)) < static_cast<unsigned char>(Lower(y));
  };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lowerLess)) return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lowerLess)) return false;
  return a < b;
}

std::optional<std::string> PickEntry(std::string_view wanted,
                                     const std::vector<std::string>& entries) {
  if (std::find(entries.begin(), entries.end(), wanted) != entries.end()) {
    return std::string(wanted);
  }
  std::optional<std::string> best;
  for (const auto& entry : entries) {
    if (EqualsIgnoringCase(entry, wanted) && (!best || LessIgnoringCase(entry, *best))) {
      best = entry;
    }
  }
  return best;
}

}  // namespace vel
