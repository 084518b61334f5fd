#include "core/instrument_wire.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace vel {

namespace {

constexpr std::array<InstrumentRange, 4> kRangeTable{{
    {100, -0.1f, 100, -0.00288f},
    {1000, -1.0f, 100, -0.00288f},
    {100, -0.1f, 1000, -0.0288f},
    {1000, -1.0f, 1000, -0.0288f},
}};

std::string CountField(int count) {
  const int clamped = std::clamp(count, -9999, 99999);
  char text[record_fields::kCountWidth + 1];
  std::snprintf(text, sizeof text, "%5d", clamped);
  return text;
}

}  // namespace

InstrumentRange RangeOfCode(int rangeCode) {
  return kRangeTable[static_cast<size_t>(rangeCode & status_bits::kRangeMask)];
}

std::string EncodeInstrumentRecord(int status, int inphaseCount, int condCount) {
  std::string record = "T";
  record += static_cast<char>(static_cast<unsigned char>(status & 0xff));
  record += CountField(inphaseCount);
  record += CountField(condCount);
  record += '\r';
  return record;
}

}  // namespace vel
