#pragma once
// File names as the screens show and take them (code page 437) and as the
// disk holds them (UTF-8). Names from the disk are shown in their CP437 form;
// a typed CP437 name is made UTF-8 before it touches the disk. A character
// CP437 lacks shows as "_", the mark DOS-era tools put in short names for
// what they could not show, so the name can still be typed from a list and
// opened: a shown form matches back to its disk name. Bytes that are no
// UTF-8 (a name written by DOS itself) are taken as the CP437 codes they
// were.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

inline constexpr char kUnshownCharacterMark = '_';

/// The CP437 form of a name from the disk.
std::string ShownName(std::string_view diskName);

/// The UTF-8 name a CP437 name is made as on the disk.
std::string DiskName(std::string_view shownName);

/// The entry of a directory that a CP437 name stands for: an entry of
/// exactly its bytes, then one of its UTF-8 form, then the first (in
/// LessIgnoringCase order) whose bytes or shown form equal it without regard
/// to case; nullopt when none does.
std::optional<std::string> PickDiskEntry(std::string_view wanted,
                                         const std::vector<std::string>& entries);

}  // namespace vel
