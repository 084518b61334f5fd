#pragma once
// Writing to a printer that may never take the bytes: the descriptor is
// non-blocking and every wait for room is bounded, so a dead printer gives
// a time-out instead of a program that hangs, and the user can end the wait.

#include <string_view>

#include "platform/posix/os_calls.h"
#include "platform/printer.h"
#include "platform/status.h"

namespace vel {

/// How an errno value of a failed write reads as a printer failure code.
using PrinterErrnoCode = int (*)(int errnoValue);

/// Writes all bytes to the non-blocking `fd`, waiting up to `timeoutMs` at a
/// time for room; 24 when no room came, the mapped code on a failed write.
/// While it waits, `abort` (when set) is asked between short slices of the
/// wait; when it says so the write ends with err::kAborted.
Status WriteWithTimeout(const OsCalls& os, int fd, std::string_view bytes, int timeoutMs,
                        PrinterErrnoCode codeOf, const PrinterAbortCheck& abort = {});

}  // namespace vel
