#pragma once
// The user's file names, taken apart without touching the disk: drive
// letter, "\" or "/" separated components, DOS wildcards. Matching ignores
// case since data files from DOS-era machines come in any case.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace vel {

struct DosName {
  std::optional<char> drive;  // upper case, when the name starts with "A:"
  bool absolute = false;      // a separator right after the drive (or at the start)
  std::vector<std::string> components;
};

/// Splits a name into drive and components; 64 (bad file name) when it is
/// empty, holds a control character, a colon other than after the drive
/// letter, or a wildcard where `allowWildcards` is false. Wildcards are
/// allowed only in the last component. A drive's name never climbs above
/// the drive's root: its "." and ".." are settled here, ".." at the root
/// staying there.
Result<DosName> ParseDosName(std::string_view name, bool allowWildcards = false);

/// DOS wildcard match without regard to case: "*" any run of characters,
/// "?" one character (or none at the end of the name or before its dot);
/// a pattern ending in ".*" also matches names without a dot, and one ending
/// in "." matches only names without a dot.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// Orders names without regard to case, ties by their bytes, so listings are
/// the same on every run.
bool LessIgnoringCase(std::string_view a, std::string_view b);

/// The entry of a directory that `wanted` names: itself when present,
/// otherwise the first (in LessIgnoringCase order) that equals it without
/// regard to case; nullopt when none does.
std::optional<std::string> PickEntry(std::string_view wanted,
                                     const std::vector<std::string>& entries);

}  // namespace vel
