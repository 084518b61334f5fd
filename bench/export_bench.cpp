// The encoders of a contour file's 32000 readings gathered into one text:
// the classic XYZ records against the CSV and GeoJSON exports (which should
// cost about the same), and the exports' fixed-decimal numbers against
// std::to_chars.

#include <benchmark/benchmark.h>

#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "core/contour_record.h"
#include "textout/contour_xyz_encoder.h"
#include "textout/export_encoders.h"
#include "textout/fixed_decimal.h"

namespace {

constexpr int kLines = 40;
constexpr int kStations = 800;

std::vector<vel::MapReading> SurveyReadings() {
  std::vector<vel::MapReading> readings;
  for (int line = 0; line < kLines; ++line) {
    for (int n = 0; n < kStations; ++n) {
      vel::MapReading reading;
      reading.line = "125";
      reading.station = static_cast<float>(n) * 2.5f;
      reading.x = static_cast<float>(n) * 2.5f;
      reading.y = line * 25.0;
      reading.conductivity = 12.0f + static_cast<float>(n % 9) * 0.37f;
      reading.inphase = 2.0f + static_cast<float>(n % 5) * 0.11f;
      readings.push_back(reading);
    }
  }
  return readings;
}

void Encode(benchmark::State& state, vel::ReadingEncoder& encoder) {
  const std::vector<vel::MapReading> readings = SurveyReadings();
  for (auto _ : state) {
    std::string text = encoder.Begin();
    for (const vel::MapReading& reading : readings) encoder.AppendReading(text, reading);
    text += encoder.End();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(readings.size()));
}

void BM_EncodeXyz(benchmark::State& state) {
  vel::ContourXyzEncoder encoder('A', vel::contour_components::kBoth);
  Encode(state, encoder);
}
BENCHMARK(BM_EncodeXyz)->Unit(benchmark::kMillisecond);

void BM_EncodeCsv(benchmark::State& state) {
  const auto encoder = vel::MakeExportEncoder(vel::ExportFormat::kCsv, vel::ExportLayout{});
  Encode(state, *encoder);
}
BENCHMARK(BM_EncodeCsv)->Unit(benchmark::kMillisecond);

void BM_EncodeGeoJson(benchmark::State& state) {
  const auto encoder = vel::MakeExportEncoder(vel::ExportFormat::kGeoJson, vel::ExportLayout{});
  Encode(state, *encoder);
}
BENCHMARK(BM_EncodeGeoJson)->Unit(benchmark::kMillisecond);

std::vector<double> Numbers() {
  std::vector<double> numbers;
  for (int i = 0; i < 4096; ++i) numbers.push_back(static_cast<float>(i) * 2.37f - 3000.0f);
  return numbers;
}

void BM_FixedDecimal(benchmark::State& state) {
  const std::vector<double> numbers = Numbers();
  char buffer[vel::kFixedDecimalBuffer];
  for (auto _ : state) {
    for (const double value : numbers) {
      benchmark::DoNotOptimize(vel::WriteFixedDecimal(buffer, value, 3));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(numbers.size()));
}
BENCHMARK(BM_FixedDecimal);

void BM_ToCharsFixed(benchmark::State& state) {
  const std::vector<double> numbers = Numbers();
  char buffer[vel::kFixedDecimalBuffer];
  for (auto _ : state) {
    for (const double value : numbers) {
      benchmark::DoNotOptimize(
          std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3).ptr);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(numbers.size()));
}
BENCHMARK(BM_ToCharsFixed);

}  // namespace

BENCHMARK_MAIN();
