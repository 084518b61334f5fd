#include "platform/posix/serial_termios.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

TEST(BaudSpeed, StandardRatesOnly) {
  const struct {
    int baud;
    std::optional<speed_t> speed;
  } kCases[] = {
      {110, B110},           {300, B300},
      {1200, B1200},         {9600, B9600},
      {19200, B19200},       {115200, B115200},
      {75, std::nullopt},    {14400, std::nullopt},
      {0, std::nullopt},     {230400, std::nullopt},
      {-9600, std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.baud);
    EXPECT_EQ(BaudSpeed(c.baud), c.speed);
  }
}

SerialSettings Line(char parity, int dataBits, int stopBits) {
  SerialSettings s;
  s.baud = 9600;
  s.parity = parity;
  s.dataBits = dataBits;
  s.stopBits = stopBits;
  return s;
}

TEST(ApplyLineSettings, FramingFlags) {
  const tcflag_t kParityBits = PARENB | PARODD
#ifdef CMSPAR
                               | CMSPAR
#endif
      ;
  const struct {
    SerialSettings settings;
    tcflag_t parity;
    tcflag_t size;
    bool twoStops;
  } kCases[] = {
      {Line('N', 8, 1), 0, CS8, false},
      {Line('E', 7, 1), PARENB, CS7, false},
      {Line('O', 7, 2), PARENB | PARODD, CS7, true},
      {Line('N', 5, 2), 0, CS5, true},
      {Line('E', 6, 1), PARENB, CS6, false},
#ifdef CMSPAR
      {Line('S', 7, 1), PARENB | CMSPAR, CS7, false},
      {Line('M', 7, 1), PARENB | CMSPAR | PARODD, CS7, false},
#endif
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(1, c.settings.parity) + std::to_string(c.settings.dataBits));
    // Start from a cooked, flow-controlled line to see everything turned off.
    termios t{};
    t.c_iflag = ICRNL | IXON | IXOFF | ISTRIP;
    t.c_oflag = OPOST;
    t.c_lflag = ECHO | ICANON | ISIG;
    t.c_cflag = CRTSCTS | CS8 | kParityBits | CSTOPB;
    ASSERT_TRUE(ApplyLineSettings(c.settings, t));
    EXPECT_EQ(t.c_cflag & kParityBits, c.parity);
    EXPECT_EQ(t.c_cflag & CSIZE, c.size);
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops);
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
    EXPECT_NE(t.c_cflag & CLOCAL, 0u);
    EXPECT_NE(t.c_cflag & CREAD, 0u);
    EXPECT_EQ(t.c_iflag & (ICRNL | IXON | IXOFF | ISTRIP), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_lflag & (ECHO | ICANON | ISIG), 0u);
    EXPECT_EQ(t.c_cc[VMIN], 1);
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_EQ(cfgetispeed(&t), B9600);
  }
}

TEST(ApplyLineSettings, RefusesWhatTheLineCannotDo) {
  SerialSettings badBaud = Line('N', 8, 1);
  badBaud.baud = 14400;
  const SerialSettings kCases[] = {badBaud,         Line('X', 8, 1), Line('N', 9, 1),
                                   Line('N', 4, 1), Line('N', 8, 3), Line('N', 8, 0)};
  for (const auto& settings : kCases) {
    termios t{};
    EXPECT_FALSE(ApplyLineSettings(settings, t));
  }
}

}  // namespace
}  // namespace vel
