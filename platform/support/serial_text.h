#pragma once
// Items and lines taken from received characters, pure: the port keeps
// what has come in but has not been taken yet.

#include <optional>
#include <string>

namespace vel {

/// What has been received and not yet taken.
struct ReceivedText {
  std::string pending;
  bool skipLineFeed = false;  // the last item or line ended with CR
};

/// Takes one item: leading blanks (and the LF of a CR LF line end) skipped,
/// up to CR or comma, which are taken but not returned. nullopt while the
/// item is not complete; nothing is taken then.
std::optional<std::string> TakeItem(ReceivedText& received);

/// Takes one line up to CR (not returned); an LF right after the CR is
/// skipped, also when it arrives later. nullopt while the line is not complete.
std::optional<std::string> TakeLine(ReceivedText& received);

/// Takes everything received.
std::string TakeAll(ReceivedText& received);

}  // namespace vel
