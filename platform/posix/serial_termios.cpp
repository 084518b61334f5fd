#include "platform/posix/serial_termios.h"

#include <array>
#include <utility>

namespace vel {

namespace {

constexpr std::array<std::pair<int, speed_t>, 13> kBaudSpeeds{{
    {110, B110},
    {150, B150},
    {300, B300},
    {600, B600},
    {1200, B1200},
    {1800, B1800},
    {2400, B2400},
    {4800, B4800},
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
}};

std::optional<tcflag_t> ParityFlags(char parity) {
  switch (parity) {
    case 'N':
      return 0;
    case 'E':
      return PARENB;
    case 'O':
      return PARENB | PARODD;
#ifdef CMSPAR
    case 'S':
      return PARENB | CMSPAR;
    case 'M':
      return PARENB | CMSPAR | PARODD;
#endif
    default:
      return std::nullopt;
  }
}

std::optional<tcflag_t> SizeFlag(int dataBits) {
  switch (dataBits) {
    case 5:
      return CS5;
    case 6:
      return CS6;
    case 7:
      return CS7;
    case 8:
      return CS8;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<speed_t> BaudSpeed(int baud) {
  for (const auto& [rate, speed] : kBaudSpeeds) {
    if (rate == baud) return speed;
  }
  return std::nullopt;
}

bool ApplyLineSettings(const SerialSettings& settings, termios& attributes) {
  const auto speed = BaudSpeed(settings.baud);
  const auto parity = ParityFlags(settings.parity);
  const auto size = SizeFlag(settings.dataBits);
  if (!speed || !parity || !size) return false;
  if (settings.stopBits != 1 && settings.stopBits != 2) return false;

  // Raw: every byte as it came, nothing translated, no echo, no signals, and
  // no software flow control (the instrument's bytes are data).
  attributes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                               ICRNL | IXON | IXOFF | IXANY | INPCK);
  attributes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  attributes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);

  tcflag_t control = attributes.c_cflag;
  control &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
#ifdef CMSPAR
  control &= ~static_cast<tcflag_t>(CMSPAR);
#endif
  // CLOCAL: the modem lines are watched by time-outs, never by the driver,
  // so a missing carrier neither blocks the opening nor hangs the line up.
  control |= *size | *parity | CREAD | CLOCAL;
  if (settings.stopBits == 2) control |= CSTOPB;
  attributes.c_cflag = control;

  // With O_NONBLOCK and VMIN 1 an empty line reads EAGAIN, so a read of 0
  // means the line was hung up.
  attributes.c_cc[VMIN] = 1;
  attributes.c_cc[VTIME] = 0;
  cfsetispeed(&attributes, *speed);
  cfsetospeed(&attributes, *speed);
  return true;
}

}  // namespace vel
