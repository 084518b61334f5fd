#pragma once
// What a printer port setting (--lpt1, VEL72K_LPT1) names.

#include <memory>
#include <string>

#include "platform/posix/file_printer.h"

namespace vel {

/// "|command words" is a command run without a shell; any path under /dev/,
/// or anything else there that is neither a regular file nor a directory
/// (a character device, a FIFO), is a printer device; anything else is a
/// file the jobs are appended to.
std::unique_ptr<PrinterTarget> MakePrinterTarget(const std::string& setting,
                                                 const OsCalls* os = nullptr);

}  // namespace vel
