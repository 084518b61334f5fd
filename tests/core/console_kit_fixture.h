#pragma once
// The console kit's test fixture: a kit on the headless platform, with
// looks at the cells it leaves and the tones it sounds.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/console_kit.h"
#include "platform/frontend/headless/headless_platform.h"
#include "tests/support/program_fixture.h"

namespace vel::testing {

inline std::string Rep(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

class KitTest : public HostFixture {
 protected:
  void SetUp() override { Start(); }

  // A fresh platform and kit, for cases that need other display settings.
  void Start() {
    kit.reset();
    StartHost();
    kit = std::make_unique<ConsoleKit>(host->platform(), display);
  }

  Screen& screen() { return host->screen(); }
  const std::vector<Tone>& tones() { return host->speaker().tones(); }

  /// The CP437 codes of `count` cells from (row, col) of the active page.
  std::string Chars(int row, int col, int count) {
    return ScreenCells(screen(), row, col, col + count - 1);
  }
  /// True when every cell of the span has these colours.
  bool ColoursAre(int row, int col, int count, int fg, int bg) {
    for (int c = col; c < col + count; ++c) {
      Cell cell = screen().cellAt(row, c);
      if (cell.fg != fg || cell.bg != bg) return false;
    }
    return true;
  }
  /// Fills rows 1-25 with a pattern so erasures and overwrites show.
  void FillScreen(char c = 'x') {
    screen().setColour(7, 0);
    for (int row = 1; row <= 25; ++row) {
      screen().locate(row, 1);
      screen().print(std::string(80, c));
    }
  }
  /// Runs `body` until the key script runs out; true when it did.
  template <class Body>
  bool RunsOutOfKeys(Body body) {
    return !RunScript("", body);
  }

  DisplaySettings display;
  std::unique_ptr<ConsoleKit> kit;
};

}  // namespace vel::testing
