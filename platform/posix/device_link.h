#pragma once
// A symbolic link kept at a path the user chose, pointing at the device a
// simulator plays on, so the other program can be given one fixed name while
// the device behind it changes. The path is easily given by slip in place of
// a data file or a folder, so only a symbolic link is ever replaced or
// removed there; anything else is refused and left as it is.

#include <string>

#include "platform/status.h"

namespace vel {

/// Ok when a link may be placed at `path`: nothing is there, or a symbolic
/// link (one left by an earlier run). 58 when something else is there;
/// the classic code of the failure when the path cannot be examined.
Status CheckLinkPath(const std::string& path);

/// Points the link at `path` to `target`, replacing an earlier link in one
/// step so a reader never finds it missing. Refuses as CheckLinkPath does.
Status PlaceDeviceLink(const std::string& path, const std::string& target);

/// Removes the link at `path` when it still points to `target`; anything
/// else found there is left alone.
void RemoveDeviceLink(const std::string& path, const std::string& target);

}  // namespace vel
