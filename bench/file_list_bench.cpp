// The F1 file list of data entry in a folder of 10000 files: the directory
// search alone, and the whole window (search, name list, drawing) as the
// dialogue shows it.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/exits.h"
#include "platform/frontend/headless/headless_platform.h"
#include "platform/posix/posix_files.h"
#include "shell/enter_data_files.h"
#include "shell/vel72k.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kFiles = 10000;

// Mostly data files, in both cases of extension, with some other files the
// search has to pass over.
void FillFolder(const vel::testing::TempDir& dir) {
  for (int i = 0; i < kFiles; ++i) {
    const std::string stem = "F" + std::to_string(10000 + i);
    switch (i % 5) {
      case 3:
        dir.write(stem + ".k72", "");
        break;
      case 4:
        dir.write(stem + ".TXT", "");
        break;
      default:
        dir.write(stem + ".K72", "");
    }
  }
}

void BM_FindDataFiles(benchmark::State& state) {
  vel::testing::TempDir dir;
  FillFolder(dir);
  vel::PosixFiles files(vel::FilesConfig{dir.str(), {}, nullptr});
  for (auto _ : state) {
    auto found = files.find("*.K72");
    if (!found.ok() || found->size() != kFiles / 5 * 4) {
      state.SkipWithError("the search missed data files");
      return;
    }
    benchmark::DoNotOptimize(found->front().name.data());
  }
}
BENCHMARK(BM_FindDataFiles)->Unit(benchmark::kMillisecond);

// F1 at the file question and Enter for the current folder; the script ends
// at the next key wait, with the window on screen.
void BM_FileListWindow(benchmark::State& state) {
  vel::testing::TempDir dir;
  FillFolder(dir);
  vel::HeadlessConfig config;
  config.directory = dir.str();
  vel::HeadlessPlatform host(config);
  vel::Vel72k program(host.platform());
  for (auto _ : state) {
    host.keys("F1 Enter");
    try {
      vel::EnterDataFiles(program);
    } catch (const vel::ScriptExhausted&) {
      // Expected: the window waits for the next key.
    }
    if (host.screen().cellAt(2, 6).ch != 'F') {
      state.SkipWithError("no file list on screen");
      return;
    }
  }
}
BENCHMARK(BM_FileListWindow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
