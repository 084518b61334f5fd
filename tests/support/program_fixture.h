#pragma once
// A program on the headless platform in a fresh folder: the host with its
// key script, the program over it, and runs that end either by themselves
// or where the script runs out while the program waits for a key (the
// screen then shows that moment).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/exits.h"
#include "platform/frontend/headless/headless_platform.h"
#include "tests/support/screen_text.h"
#include "tests/support/temp_dir.h"

namespace vel {
struct Vel72k;
struct Rec72k;
}  // namespace vel

namespace vel::testing {

/// The host alone, for tests of a part that needs no whole program.
class HostFixture : public ::testing::Test {
 protected:
  /// A fresh host over `config`, its files in the test's folder unless
  /// the config names another.
  void StartHost(HeadlessConfig config = {});

  /// Queues the keys and runs `operation`; true when it returned, false
  /// when the script ran out while it waited for a key.
  bool RunScript(const std::string& keys, const std::function<void()>& operation);

  /// Row `row` (1-based) of the visible screen, trailing blanks removed.
  std::string Row(int row) const { return ScreenRow(host->screen(), row); }
  Cell CellAt(int row, int col) const { return host->screen().cellAt(row, col); }
  /// The whole visible screen as text.
  std::string ScreenText() const { return host->screen().snapshotText(); }
  bool ScreenHas(const std::string& text) const;
  /// How many tones of `hz` the speaker has played.
  int TonesOf(double hz) const;

  TempDir dir;
  std::unique_ptr<HeadlessPlatform> host;
};

/// The host and one of the programs over it (Vel72k or Rec72k).
template <class Program>
class ProgramFixture : public HostFixture {
 protected:
  /// A fresh host over `config` and a fresh program over it.
  void StartProgram(HeadlessConfig config = {}) {
    program.reset();  // it holds the old host's services
    StartHost(std::move(config));
    program = std::make_unique<Program>(host->platform());
  }

  std::unique_ptr<Program> program;
};

using Vel72kFixture = ProgramFixture<Vel72k>;
using Rec72kFixture = ProgramFixture<Rec72k>;

}  // namespace vel::testing
