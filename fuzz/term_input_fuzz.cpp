// Arbitrary bytes as what a terminal sends. The first byte chooses where
// the input is cut into reads; whatever arrives, every key is a DOS key (one
// character, or 0 and a scan code), reads cut anywhere within the Esc pause
// give the same events as one read, and once the pause is over nothing is
// left pending.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/frontend/term/term_input_decoder.h"

namespace {

using vel::fuzz::Check;

using Events = std::vector<vel::TermEvent>;

void Append(Events& to, const Events& from) {
  to.insert(to.end(), from.begin(), from.end());
}

// Feeds `bytes` in reads of `cut` bytes at one moment, then lets the pause
// run out.
Events Decode(std::string_view bytes, size_t cut) {
  vel::TermInputDecoder decoder;
  constexpr int64_t kNow = 1000;
  Events events;
  for (size_t at = 0; at < bytes.size(); at += cut)
    Append(events, decoder.feed(bytes.substr(at, cut), kNow));
  const int64_t later = kNow + vel::TermInputDecoder::kEscTimeoutMs + 1;
  Check(decoder.waitLimitMs(kNow) <= vel::TermInputDecoder::kEscTimeoutMs);
  Append(events, decoder.tick(later));
  Check(decoder.waitLimitMs(later) == -1);
  return events;
}

bool DosKey(const std::string& key) {
  return key.size() == 1 || (key.size() == 2 && key[0] == '\0');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t cut = 1 + data[0] % 8;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const Events whole = Decode(bytes, bytes.size() + 1);
  for (const vel::TermEvent& event : whole) {
    if (event.kind == vel::TermEvent::Kind::kKey) Check(DosKey(event.key));
  }
  Check(Decode(bytes, cut) == whole);
  return 0;
}
