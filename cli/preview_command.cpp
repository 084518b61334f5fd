/*
 * Reads a stored printer stream as bytes, decodes it into a page and writes that page as a PNG.
 * The output is prepared only after decoding, so an input that cannot be read leaves an existing
 * picture alone.
 */
#include "cli/preview_command.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/output_file.h"
#include "hardcopy/print_preview.h"
#include "hardcopy/printer_plot_settings.h"

namespace vel::cli {

MaybeFailure RunPreview(BatchSession& session, const PreviewRequest& request) {
  std::string path;
  if (MaybeFailure failure = session.InputPath(request.stream, path)) return failure;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return BadInput(request.stream + ": File not found");
  if (!std::filesystem::is_regular_file(path, error))
    return BadInput(request.stream + ": not a plain file");
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in) return BadInput(request.stream + ": cannot be read");
  // Filled in only to turn the printer letter into the class the decoder needs; the other settings
  // keep their defaults.
  PrinterPlotSettings settings;
  settings.printerLetter = request.printer;
  // The page width passed on grows with the paper: a paperWidth of 8 gives 960.
  const PreviewPage page =
      DecodePrinterStream(bytes.str(), 120 * request.paperWidth, settings.printerClass());
  OutputFile output(request.output, request.force, session.folder());
  if (MaybeFailure failure = output.Prepare()) return failure;
  if (!WritePreviewPng(page, output.writePath()))
    return BadInput(output.name() + ": the preview could not be written");
  return output.Commit();
}

}  // namespace vel::cli
