/*
 * Takes each source through the same steps: find its path, read its lines, check the signature,
 * prepare the output, convert, commit. A source that fails a check before Prepare leaves its
 * output untouched, and after Prepare an early return lets OutputFile's destructor remove the
 * temporary file. RunConvert turns each failure into a stderr line and one exit code.
 */
#include "cli/convert_command.h"

#include <filesystem>
#include <iostream>

#include "cli/output_file.h"
#include "polycorder/convert_file.h"
#include "polycorder/polycorder_conversion.h"
#include "polycorder/polycorder_error_text.h"

namespace vel::cli {
namespace {

// An explicit output wins over the folder. Without one, a source of "-" gets its default name from
// STDIN, and the folder, if given, goes before it.
std::string TargetOf(const ConvertRequest& request, const std::string& source) {
  if (!request.output.empty()) return request.output;
  const std::string name = DefaultConvertedName(source == "-" ? "STDIN" : source);
  if (request.folder.empty()) return name;
  return (std::filesystem::path(request.folder) / name).string();
}

MaybeFailure ConvertOne(BatchSession& session, const ConvertRequest& request,
                        const std::string& source) {
  std::string path;
  if (MaybeFailure failure = session.InputPath(source, path)) return failure;
  Result<std::vector<std::string>> lines = ReadTextLines(session.files(), path);
  if (!lines.ok()) return BadInput(source + ": " + PolycorderErrorText(lines.code()));
  // The size test must come first, since index 2 exists only from three lines on.
  if (lines->size() < 3 || !HasPolycorderSignature((*lines)[2]))
    return BadInput(source + ":3: This is not TR72KRT data file");
  OutputFile output(TargetOf(request, source), request.force, session.folder());
  if (MaybeFailure failure = output.Prepare()) return failure;
  // Standard output is fed from the lines already read, so there is nothing to commit here.
  if (output.name() == "-") {
    std::cout << ConvertPolycorderLines(*lines);
    std::cout.flush();
    if (!std::cout) return BadInput("-: writing standard output failed");
    return std::nullopt;
  }
  // The menu's conversion itself: it writes under a temporary name and
  // renames the complete file.
  const Status converted = ConvertPolycorderFile(session.program(), path, output.writePath());
  if (!converted.ok()) return BadInput(output.name() + ": " + PolycorderErrorText(converted.code));
  return output.Commit();
}

}  // namespace

int RunConvert(BatchSession& session, const ConvertRequest& request) {
  int exitCode = kExitOk;
  for (const std::string& source : request.sources) {
    if (MaybeFailure failure = ConvertOne(session, request, source)) {
      std::cerr << "vel72krt: " << failure->message << '\n';
      exitCode = kExitBadInput;
    }
  }
  return exitCode;
}

}  // namespace vel::cli
