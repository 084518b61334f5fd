/*
 * Loads the survey, checks that the wanted line exists, and writes the listing through the
 * session's file layer into the temporary file of an OutputFile. Only a listing that was written
 * and closed without error is committed.
 */
#include "cli/list_command.h"

#include "cli/output_file.h"
#include "core/listing_error_text.h"
#include "textout/byte_output.h"
#include "textout/listing_writer.h"
#include "textout/profile_choice.h"

namespace vel::cli {

MaybeFailure RunList(BatchSession& session, const ListRequest& request) {
  if (MaybeFailure failure = session.LoadSurvey(request.input, request.mode, request.orientation))
    return failure;
  const ProfileStore& store = session.program().store;
  // Tested before the output is prepared, so a mistyped line name leaves an existing file alone.
  // An empty name skips the test and stands for all lines.
  if (!request.line.empty() && !AnyLineNamed(store, request.line))
    return BadInput(request.input + ": profile line " + request.line + " is not in the file");
  OutputFile output(request.output, request.force, session.folder());
  if (MaybeFailure failure = output.Prepare()) return failure;
  Result<std::unique_ptr<File>> file = session.files().open(output.writePath(), OpenMode::kOutput);
  if (!file.ok())
    return BadInput(output.name() + ": " +
                    ListingErrorText(file.status().code, ListingTarget::kFile));
  FileOutput listing(std::move(*file));
  const ListingWriteOutcome written = WriteListingLines(store, request.line, listing);
  Status status = listing.Close();
  // A close failure takes precedence; a failure to fetch the data is reported only when the file
  // itself closed well.
  if (status.ok()) status = written.fetchFailure;
  if (!status.ok())
    return BadInput(output.name() + ": " + ListingErrorText(status.code, ListingTarget::kFile));
  return output.Commit();
}

}  // namespace vel::cli
