// Arbitrary bytes as a reception from the instrument. Whatever arrives, the
// record found lies inside the reception and starts with its "T", and the
// decoded state holds finite readings from the range table; a record built
// as the instrument sends it is found again and reads back its counts.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/instrument_wire.h"
#include "fuzz/fuzz_check.h"
#include "logger/instrument_record.h"

namespace {

using vel::fuzz::Check;

bool InRangeTable(float condRange, float inphaseRange) {
  return (condRange == 100 || condRange == 1000) && (inphaseRange == 100 || inphaseRange == 1000);
}

void CheckDecoding(std::string_view reception, char component) {
  const auto record = vel::FindInstrumentRecord(reception);
  if (!record) return;
  Check(record->size() >= vel::kInstrumentRecordLength && record->front() == 'T');
  Check(record->data() >= reception.data() &&
        record->data() + record->size() <= reception.data() + reception.size());
  vel::InstrumentState state;
  bool condChanged = false, inphaseChanged = false;
  vel::DecodeRecord(state, *record, component, condChanged, inphaseChanged);
  Check(InRangeTable(state.condRange, state.inphaseRange));
  Check(std::isfinite(state.reading[1]) && std::isfinite(state.reading[2]));
  const vel::RecordValues values = vel::RecordValuesWithFactors(state, *record);
  Check(std::isfinite(values.conductivity) && std::isfinite(values.inphase));
}

// The counts a simulator sends are read back as sent (within the field). A
// status byte of "T" would itself be taken as the record's start, by the
// rule that the last "T" starts it, so it is left out here.
void CheckRoundTrip(const uint8_t* data, size_t size) {
  if (size < 9 || data[0] == 'T') return;
  int32_t inphase = 0, cond = 0;
  std::memcpy(&inphase, data + 1, 4);
  std::memcpy(&cond, data + 5, 4);
  const std::string record = vel::EncodeInstrumentRecord(data[0], inphase, cond);
  Check(record.size() == vel::kInstrumentRecordLength);
  const auto found = vel::FindInstrumentRecord(record);
  Check(found.has_value() && found->size() == record.size());
  const auto field = [&record](int start) {
    return vel::ReadCount(std::string_view(record).substr(start, vel::record_fields::kCountWidth));
  };
  const auto clamp = [](int32_t v) { return static_cast<float>(std::clamp(v, -9999, 99999)); };
  Check(field(vel::record_fields::kInphaseStart) == clamp(inphase));
  Check(field(vel::record_fields::kCondStart) == clamp(cond));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view reception(reinterpret_cast<const char*>(data), size);
  for (const char component : {'C', 'I', 'B'}) CheckDecoding(reception, component);
  // A count field is five characters: whatever they are, a count that fits.
  const float count = vel::ReadCount(reception.substr(0, vel::record_fields::kCountWidth));
  Check(std::isfinite(count) && std::fabs(count) <= 99999);
  CheckRoundTrip(data, size);
  return 0;
}
