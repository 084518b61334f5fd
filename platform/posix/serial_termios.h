#pragma once
// Line settings as termios attributes: raw mode, no flow control, modem
// lines ignored for the opening itself (they are waited for by time-out).

#include <termios.h>

#include <optional>

#include "platform/serial_port.h"

namespace vel {

/// The termios speed of a standard rate from 110 to 115200 baud.
std::optional<speed_t> BaudSpeed(int baud);

/// Puts the settings into the attributes (raw mode, the rate, parity, data
/// and stop bits, VMIN 1 / VTIME 0). False when the settings ask for
/// something this system's lines cannot do (a rate that is not standard,
/// mark or space parity without CMSPAR, bits out of range).
bool ApplyLineSettings(const SerialSettings& settings, termios& attributes);

}  // namespace vel
