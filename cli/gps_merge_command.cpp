/*
 * Runs the merge on copies inside a private folder and brings the results out afterwards.
 * RunGpsMerge opens the session, gives the copies fixed or upper-cased names, copies both inputs
 * in, and prepares the output and its sidecars before the merge starts. The merge itself returns
 * nothing that is used here; success is read from the files it leaves. The error list is moved out
 * first, then the merged file, then the sidecars.
 */
#include "cli/gps_merge_command.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "cli/batch_session.h"
#include "cli/export_choice.h"
#include "cli/output_file.h"
#include "gps/gps_merge_encoder.h"
#include "gps/gps_merge_run.h"
#include "gps/gps_work_files.h"
#include "platform/exits.h"

namespace vel::cli {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMergedName = "MERGED.XYZ";

// The name the merge knows an input by: the user's file name, upper-cased
// as the menu does, so its error list names the file as the menu's does.
std::string CopyName(const std::string& name, const char* stdinName) {
  if (name == "-") return stdinName;
  return UpperCasedName(fs::path(name).filename().string());
}

MaybeFailure CopyIn(const std::string& name, const std::string& target) {
  std::error_code error;
  if (name == "-") {
    std::ofstream copy(target, std::ios::binary);
    copy << std::cin.rdbuf();
    copy.close();
    if (!copy) return BadInput("-: cannot copy standard input into " + target);
    return std::nullopt;
  }
  if (!fs::exists(name, error)) return BadInput(name + ": File not found");
  if (!fs::is_regular_file(name, error)) return BadInput(name + ": not a plain file");
  if (!fs::copy_file(name, target, error))
    return BadInput(name + ": cannot be read: " + error.message());
  return std::nullopt;
}

// Moves a finished file of the private folder to the user's name (the
// output prepared).
MaybeFailure MoveOut(const std::string& from, OutputFile& to) {
  std::error_code error;
  // Prepare has already created the temporary file, so without overwrite_existing this copy would
  // fail. Copying also works when the private folder is on another file system, where a rename
  // cannot.
  fs::copy_file(from, to.writePath(), fs::copy_options::overwrite_existing, error);
  if (error) return BadInput(to.name() + ": cannot be written: " + error.message());
  return to.Commit();
}

// For out/merged.csv the list goes into out; for a bare file name or "-" it goes into the current
// folder.
std::string DefaultErrorList(const std::string& output) {
  if (output == "-") return kGpsErrorList;
  return (fs::path(output).parent_path() / kGpsErrorList).string();
}

}  // namespace

MaybeFailure RunGpsMerge(const GpsMergeRequest& request) {
  BatchSession session(NamesFrom::kPrivateFolder);
  if (MaybeFailure failure = session.Open()) return failure;
  GpsMergeSettings settings = request.settings;
  settings.dataFileName = CopyName(request.dataFile, "STDIN.K72");
  settings.gpsFileName = CopyName(request.gpsFile, "STDIN.GPS");
  settings.outputName = kMergedName;
  settings.outputAction = 'O';
  settings.noteShown = true;
  // The names are compared as they will stand in the private folder, where both copies and the
  // merged file share one place. For example, a/site.dat and b/SITE.DAT are different files to the
  // user but both become SITE.DAT.
  if (settings.dataFileName == settings.gpsFileName || settings.dataFileName == kMergedName ||
      settings.gpsFileName == kMergedName)
    return BadInput(request.gpsFile + ": the data file and the GPS file need different names");
  const std::string folder = session.folder() + "/";
  if (MaybeFailure failure = CopyIn(request.dataFile, folder + settings.dataFileName))
    return failure;
  if (MaybeFailure failure = CopyIn(request.gpsFile, folder + settings.gpsFileName)) return failure;
  // Refused before the work is done, so an existing output stays as it is.
  OutputFile output(request.output, request.force, session.folder());
  if (MaybeFailure failure = output.Prepare()) return failure;
  CsvSidecars sidecars(request.output, request.force, session.folder());
  // For other formats the sidecars stay unprepared, and their Commit at the end does nothing.
  if (settings.exportFormat == ExportFormat::kCsv) {
    if (MaybeFailure failure = sidecars.Prepare(GpsExportLayout(settings))) return failure;
  }
  // Running out of scripted keys is the expected way to end, so the exception says nothing about
  // success or failure. The check of the merged file below decides that.
  try {
    runGpsMerge(session.program(), settings);
  } catch (const ScriptExhausted&) {
    // The merge ends with a report or a message, each waiting for a key.
  }
  std::error_code error;
  const std::string merged = folder + kMergedName;
  // A missing or empty merged file means the merge gave up, and the message left on its screen is
  // the only reason available to pass on.
  if (!fs::exists(merged, error) || fs::file_size(merged, error) == 0)
    return BadInput(request.dataFile + ": " + session.MessageOnScreen());
  if (fs::exists(folder + kGpsErrorList, error)) {
    OutputFile errors(
        request.errorList.empty() ? DefaultErrorList(request.output) : request.errorList,
        request.force, session.folder());
    if (MaybeFailure failure = errors.Prepare()) return failure;
    if (MaybeFailure failure = MoveOut(folder + kGpsErrorList, errors)) return failure;
    std::cerr << "vel72krt: records that could not be used are listed in " << errors.name() << '\n';
  }
  // The sidecars follow the CSV, so if this move fails no sidecar is put in place.
  if (MaybeFailure failure = MoveOut(merged, output)) return failure;
  return sidecars.Commit();
}

}  // namespace vel::cli
