#include "polycorder/polycorder_error_text.h"

#include <array>
#include <utility>

#include "platform/status.h"

namespace vel {

std::string PolycorderErrorText(int code) {
  static constexpr std::array<std::pair<int, const char*>, 16> kTexts{{
      {err::kDeviceTimeout, "Device timeout"},
      {err::kDeviceFault, "Device fault. Check Polycorder connection"},
      {err::kBadFileNameNumber, "Bad file name"},
      {err::kFileNotFound, "File not found"},
      {err::kDeviceIo, "Device I/O error. Bad serial port or disk"},
      {err::kDiskFull, "Disk full. Save the file to another disk"},
      {err::kInputPastEnd, "Input past end of file"},
      {err::kBadFileName, "The drive/file name you specified was not correct"},
      {err::kDeviceUnavailable, "The drive you named is anavailable"},
      {err::kCommBufferOverflow, "Communication buffer overflow"},
      {err::kPermissionDenied, "Probably disk is write-protected"},
      {err::kDiskNotReady, "The drive was not ready. Check the drive !"},
      {err::kDiskMedia, "Disk media error"},
      {err::kPathFileAccess, "Path/File access error"},
      {err::kPathNotFound, "Path not found"},
      {81, "Invalid name"},
  }};
  for (const auto& [listed, text] : kTexts) {
    if (listed == code) return text;
  }
  return "An unexpected error has occured";
}

}  // namespace vel
