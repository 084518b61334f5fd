#include "tests/support/program_fixture.h"

namespace vel::testing {

void HostFixture::StartHost(HeadlessConfig config) {
  if (config.directory.empty()) config.directory = dir.str();
  host.reset();
  host = std::make_unique<HeadlessPlatform>(std::move(config));
}

bool HostFixture::RunScript(const std::string& keys, const std::function<void()>& operation) {
  host->keys(keys);
  try {
    operation();
    return true;
  } catch (const ScriptExhausted&) {
    return false;
  }
}

bool HostFixture::ScreenHas(const std::string& text) const {
  return ScreenText().find(text) != std::string::npos;
}

int HostFixture::TonesOf(double hz) const {
  int count = 0;
  for (const Tone& tone : host->speaker().tones()) count += tone.hz == hz;
  return count;
}

}  // namespace vel::testing
