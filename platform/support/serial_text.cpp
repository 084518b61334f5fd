/*
 * Cuts items and lines off the front of the pending text, with `skipLineFeed` carrying a CR's
 * unfinished line end from one call to the next.
 */
#include "platform/support/serial_text.h"

namespace vel {

namespace {

// An LF left over from the previous CR belongs to that line end.
void DropLineFeedAfterCr(ReceivedText& received) {
  // With nothing pending the flag stays set, because the LF may still be on its way.
  if (!received.skipLineFeed || received.pending.empty()) return;
  if (received.pending.front() == '\n') received.pending.erase(0, 1);
  received.skipLineFeed = false;
}

}  // namespace

std::optional<std::string> TakeItem(ReceivedText& received) {
  DropLineFeedAfterCr(received);
  std::string& text = received.pending;
  const size_t start = text.find_first_not_of(" \n");
  if (start == std::string::npos) return std::nullopt;
  const size_t end = text.find_first_of("\r,", start);
  if (end == std::string::npos) return std::nullopt;
  std::string item = text.substr(start, end - start);
  // After a comma no LF is due, so "12,34" followed by CR sets the flag only on the second item.
  received.skipLineFeed = text[end] == '\r';
  text.erase(0, end + 1);
  return item;
}

std::optional<std::string> TakeLine(ReceivedText& received) {
  DropLineFeedAfterCr(received);
  std::string& text = received.pending;
  const size_t end = text.find('\r');
  if (end == std::string::npos) return std::nullopt;
  std::string line = text.substr(0, end);
  text.erase(0, end + 1);
  received.skipLineFeed = true;
  // Removes an LF that is already here; a later one falls to the next call.
  DropLineFeedAfterCr(received);
  return line;
}

std::string TakeAll(ReceivedText& received) {
  DropLineFeedAfterCr(received);
  std::string all;
  all.swap(received.pending);
  return all;
}

}  // namespace vel
