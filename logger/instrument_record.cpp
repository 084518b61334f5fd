#include "logger/instrument_record.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace vel {

namespace {

constexpr int kSearchSpan = 14;
constexpr int kFineDivisor = 8;

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Applies a status byte that differs from the last decoded one.
void DecodeStatus(InstrumentState& state, int status) {
  state.lastStatus = status;
  state.triggerState = (status & status_bits::kTrigger) ? '1' : '0';
  state.reportedMode = (status & status_bits::kVertical) ? 'V' : 'H';
  const float divisor = (status & status_bits::kFine) ? kFineDivisor : 1;
  const InstrumentRange range = RangeOfCode(status);
  state.condRange = range.condRange;
  state.inphaseRange = range.inphaseRange;
  state.condFactor = range.condFactor / divisor;
  state.inphaseFactor = range.inphaseFactor / divisor;
}

}  // namespace

std::optional<std::string_view> FindInstrumentRecord(std::string_view reception) {
  const size_t span = std::min<size_t>(reception.size(), kSearchSpan);
  const size_t at = reception.substr(0, span).rfind('T');
  if (at == std::string_view::npos || reception.size() - at < kInstrumentRecordLength) {
    return std::nullopt;
  }
  return reception.substr(at, kInstrumentRecordLength);
}

float ReadCount(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  float sign = 1;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) {
    if (field[i] == '-') sign = -1;
    ++i;
  }
  double value = 0;
  for (; i < field.size() && IsDigit(field[i]); ++i) value = value * 10 + (field[i] - '0');
  if (i < field.size() && field[i] == '.') {
    double scale = 0.1;
    for (++i; i < field.size() && IsDigit(field[i]); ++i, scale /= 10) {
      value += (field[i] - '0') * scale;
    }
  }
  return sign * static_cast<float>(value);
}

RecordValues RecordValuesWithFactors(const InstrumentState& state, std::string_view record) {
  const float inphaseCount =
      ReadCount(record.substr(record_fields::kInphaseStart, record_fields::kCountWidth));
  const float condCount =
      ReadCount(record.substr(record_fields::kCondStart, record_fields::kCountWidth));
  return {condCount * state.condFactor, inphaseCount * state.inphaseFactor};
}

void DecodeRecord(InstrumentState& state, std::string_view record, char component,
                  bool& condRangeChanged, bool& inphaseRangeChanged) {
  if (record.size() < kInstrumentRecordLength) return;
  const int status = static_cast<unsigned char>(record[1]);
  state.rawStatus = status;
  const float condRangeBefore = state.condRange;
  const float inphaseRangeBefore = state.inphaseRange;
  if (status != state.lastStatus) DecodeStatus(state, status);
  if (state.condRange != condRangeBefore) condRangeChanged = true;
  if (state.inphaseRange != inphaseRangeBefore) inphaseRangeChanged = true;

  const RecordValues values = RecordValuesWithFactors(state, record);
  if (component != 'I') state.reading[1] = values.conductivity;
  if (component != 'C') state.reading[2] = values.inphase;
}

}  // namespace vel
