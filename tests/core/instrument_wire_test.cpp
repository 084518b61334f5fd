/*
 * Pins the instrument record's layout: T, one raw byte, two five-column numbers, carriage return.
 */
#include "core/instrument_wire.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

TEST(EncodeInstrumentRecord, FieldsAreRightAlignedAndClamped) {
  EXPECT_EQ(EncodeInstrumentRecord(99, 125, -412), "Tc  125 -412\r");
  // Clamped to -9999 and 99999, each filling its five columns, so no blank separates them.
  EXPECT_EQ(EncodeInstrumentRecord(96, -123456, 1234567), "T`-999999999\r");
  EXPECT_EQ(EncodeInstrumentRecord(0, 0, 0).size(), 13u);
  EXPECT_EQ(EncodeInstrumentRecord(0, 0, 0)[1], '\0');
}

}  // namespace
}  // namespace vel
