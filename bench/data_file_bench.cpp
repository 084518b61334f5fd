// Reading a full data file into the store: 120 lines and 32000 points, of
// which 26000 go to the scratch file.

#include <benchmark/benchmark.h>

#include <string>

#include "core/console_kit.h"
#include "core/data_file_parser.h"
#include "core/data_file_reader.h"
#include "core/data_file_records.h"
#include "core/profile_store.h"
#include "core/record_text.h"
#include "platform/frontend/headless/headless_platform.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kLines = 120;

std::string FullDataFile() {
  std::string text = vel::logger_records::HeaderRecord(true, "FULL.K72");
  int point = 0;
  for (int line = 1; line <= kLines; ++line) {
    text +=
        vel::logger_records::LineRecord("L" + std::to_string(line), 'B', 'V', 1, 'N', false, 0.5f);
    text += vel::logger_records::TimeRecord("12-21-1994", "14:30:05");
    const int points = vel::kMaxPoints * line / kLines - point;
    for (int i = 0; i < points; ++i, ++point) {
      text += vel::logger_records::ReadingRecord('S', 'V', '1', i % 50 == 0 ? '1' : '0',
                                                 static_cast<float>(i), 10.0f + i % 7,
                                                 -2.0f + i % 5, 36000.0f + i * 0.5f);
    }
  }
  return text;
}

void BM_ReadFullDataFile(benchmark::State& state) {
  vel::testing::TempDir dir;
  dir.write("FULL.K72", FullDataFile());
  vel::HeadlessConfig config;
  config.directory = dir.str();
  vel::HeadlessPlatform host(config);
  vel::DisplaySettings display;
  vel::ConsoleKit kit(host.platform(), display);
  vel::ProfileStore store;
  if (!store.OpenScratch(dir.str()).ok()) {
    state.SkipWithError("no scratch file");
    return;
  }
  vel::DataFileReader reader{store, kit, host.platform().files, 'Y', display.screenMode};
  const vel::LineRequest request{true, "", 'V', '1'};
  for (auto _ : state) {
    state.PauseTiming();
    store.CleanProgramMemory();
    state.ResumeTiming();
    vel::ReadProfileLines(reader, "FULL.K72", request);
    if (store.pointCount != vel::kMaxPoints) state.SkipWithError("not all points were read");
  }
  store.CloseAndDeleteScratch();
}
BENCHMARK(BM_ReadFullDataFile)->Unit(benchmark::kMillisecond);

// The steps of the read apart: cutting the text into records, then parsing
// them (the rest of a read is the file, the selection and the store).
void BM_CutFullDataFile(benchmark::State& state) {
  const std::string text = FullDataFile();
  for (auto _ : state) {
    vel::RecordText records{std::string(text)};
    benchmark::DoNotOptimize(records.size());
  }
}
BENCHMARK(BM_CutFullDataFile)->Unit(benchmark::kMillisecond);

void BM_ParseFullDataFile(benchmark::State& state) {
  const vel::RecordText records(FullDataFile());
  for (auto _ : state) {
    const vel::ParsedDataFile parsed = vel::ParseDataFile(records.records());
    if (parsed.readings != vel::kMaxPoints) state.SkipWithError("not all readings were parsed");
  }
}
BENCHMARK(BM_ParseFullDataFile)->Unit(benchmark::kMillisecond);

// The two steps in one, as data entry takes them: the text cut while it is
// parsed.
void BM_CutAndParseFullDataFile(benchmark::State& state) {
  const std::string text = FullDataFile();
  for (auto _ : state) {
    const vel::ParsedDataFile parsed = vel::ParseDataFileText(text);
    if (parsed.readings != vel::kMaxPoints) state.SkipWithError("not all readings were parsed");
  }
}
BENCHMARK(BM_CutAndParseFullDataFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
