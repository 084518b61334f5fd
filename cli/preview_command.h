#pragma once
// "preview": a 9-pin printer stream (as the dot-matrix plot sends it to
// the printer) laid out on paper as a PNG picture, by the print preview of
// the printer plot menu.

#include <string>

#include "cli/batch_session.h"

namespace vel::cli {

struct PreviewRequest {
  std::string stream;         // "-" is stdin
  std::string output;         // "-" is stdout
  int paperWidth = 8;         // inches, as the printer plot menu's default
  std::string printer = "E";  // E Epson, R Riteman, O Okimate, I IBM Pro
  bool force = false;
};

MaybeFailure RunPreview(BatchSession& session, const PreviewRequest& request);

}  // namespace vel::cli
