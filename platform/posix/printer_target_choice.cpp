#include "platform/posix/printer_target_choice.h"

#include <sys/stat.h>

#include "platform/posix/command_target.h"
#include "platform/posix/device_target.h"
#include "platform/support/command_line_split.h"

namespace vel {
namespace {

// A device that is not there must read as unavailable, not become a file.
// Whatever is there and is no regular file (a character device, a FIFO that
// a spooler reads) is written like a device: opened without blocking, every
// wait bounded.
bool NamesDevice(const std::string& path) {
  if (path.rfind("/dev/", 0) == 0) return true;
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

}  // namespace

std::unique_ptr<PrinterTarget> MakePrinterTarget(const std::string& setting, const OsCalls* os) {
  if (!setting.empty() && setting[0] == '|') {
    std::optional<std::vector<std::string>> argv = SplitCommandLine(setting.substr(1));
    return std::make_unique<CommandTarget>(argv ? std::move(*argv) : std::vector<std::string>{});
  }
  if (NamesDevice(setting)) return std::make_unique<DeviceTarget>(setting, os);
  return std::make_unique<FileTarget>(setting, os);
}

}  // namespace vel
