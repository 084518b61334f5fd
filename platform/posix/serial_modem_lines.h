#pragma once
// Waiting for the modem lines CTS, DSR and CD that a settings text's CS, DS
// and CD time-outs ask for.

#include "platform/serial_port.h"
#include "platform/status.h"

namespace vel {

struct OsCalls;

/// Waits until every line with a non-zero time-out is up, each at most its
/// time-out: 24 when one stays down, 57 when the line died. A device
/// without modem lines (a pseudo-terminal) has them all up.
Status WaitForModemLines(const OsCalls& os, int fd, const SerialSettings& settings);

}  // namespace vel
