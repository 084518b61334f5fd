// Arbitrary bytes as a key script. The whole-script parser and the lazy
// reader a run uses agree on the events and on the first error, and each
// event's own token reads back as that event, so an unused rest handed on
// means the same keys.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/frontend/headless/key_script.h"

namespace {

using vel::fuzz::Check;

// The lazy reader over the same bytes, token by token.
bool ReadLazily(std::string_view text, std::vector<vel::KeyEvent>& events,
                vel::KeyScriptError& error) {
  size_t at = 0;
  vel::KeyScriptReader reader([&text, &at]() -> int {
    return at < text.size() ? static_cast<unsigned char>(text[at++]) : -1;
  });
  while (true) {
    switch (reader.next(events, error)) {
      case vel::KeyScriptReader::Step::kEvents:
        continue;
      case vel::KeyScriptReader::Step::kEnd:
        return true;
      case vel::KeyScriptReader::Step::kError:
        return false;
    }
  }
}

void CheckTokenReadsBack(const vel::KeyEvent& event) {
  std::vector<vel::KeyEvent> again;
  vel::KeyScriptError error;
  Check(vel::ParseKeyScript(vel::KeyEventToken(event), again, error));
  Check(again.size() == 1 && again[0].kind == event.kind);
  if (event.kind == vel::KeyEvent::Kind::kWait) {
    // The token keeps six decimals.
    Check(std::fabs(again[0].seconds - event.seconds) <= 1e-6 * std::max(1.0, event.seconds));
  } else {
    Check(again[0] == event);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<vel::KeyEvent> whole;
  vel::KeyScriptError wholeError;
  const bool wholeOk = vel::ParseKeyScript(text, whole, wholeError);
  std::vector<vel::KeyEvent> lazy;
  vel::KeyScriptError lazyError;
  const bool lazyOk = ReadLazily(text, lazy, lazyError);
  Check(wholeOk == lazyOk);
  if (!wholeOk) {
    Check(wholeError.line == lazyError.line && wholeError.column == lazyError.column);
    Check(wholeError.message == lazyError.message && !wholeError.message.empty());
    return 0;
  }
  Check(whole == lazy);
  for (const vel::KeyEvent& event : whole) {
    if (event.kind == vel::KeyEvent::Kind::kKey) Check(!event.key.empty());
    if (event.kind == vel::KeyEvent::Kind::kWait)
      Check(std::isfinite(event.seconds) && event.seconds >= 0);
    CheckTokenReadsBack(event);
  }
  return 0;
}
