// Arbitrary bytes as a printer stream through the decoder the print preview
// and the tests read streams with. The first byte picks the paper width
// (1 to 16 inches) and the printer family (its bit 4: the IBM family takes
// a line spacing only at the ESC "2" after it); the rest is the stream.
// Whatever the stream, the page stays within its bounds and every text the
// decoder reports lies on it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "hardcopy/print_preview.h"

namespace {

using vel::fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int columns = 120 * (1 + data[0] % 16);
  const char printerClass = (data[0] & 0x10) != 0 ? 'I' : 'E';
  const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
  const vel::PreviewPage page = vel::DecodePrinterStream(stream, columns, printerClass);
  Check(page.columns() == columns);
  Check(page.rows() >= vel::kPreviewPageRows && page.rows() <= vel::kPreviewMaxRows);
  Check(page.LastUsedRow() <= page.rows());
  for (const vel::PreviewText& text : page.texts) Check(text.row >= 1 && !text.text.empty());
  return 0;
}
