#pragma once
// The messages a listing shows when its output fails.

#include <string>

namespace vel {

enum class ListingTarget { kPrinter, kFile };

/// The message for a failure code: the printer's own texts for a time-out,
/// a fault and paper out; for a file the disk and file texts, so a full or
/// write-protected disk is named as such; otherwise the general text.
std::string ListingErrorText(int code, ListingTarget target);

}  // namespace vel
