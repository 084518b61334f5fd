#include "core/listing_error_text.h"

#include "core/file_error_text.h"
#include "platform/status.h"

namespace vel {
namespace {

constexpr const char* kUnexpected = "An unexpected error has occurred";

std::string PrinterText(int code) {
  switch (code) {
    case err::kDeviceTimeout:
      return "Device timeout. Check printer";
    case err::kDeviceFault:
      return "Device fault. Check printer";
    case err::kOutOfPaper:
      return "Out of paper";
    default:
      return kUnexpected;
  }
}

}  // namespace

std::string ListingErrorText(int code, ListingTarget target) {
  if (target == ListingTarget::kPrinter) return PrinterText(code);
  // The file texts end in their own general text for codes they do not
  // list; the listing has its own wording for those.
  const std::string text = FileErrorText(code, FileErrorUse::kLineSave);
  if (text == FileErrorText(-1, FileErrorUse::kLineSave)) return PrinterText(code);
  return text;
}

}  // namespace vel
