/*
 * Runs one merge from the name check to the final report. GpsPass and DataPass rewrite the two
 * inputs as intermediate files and log bad records in the error list; Matching reads both back,
 * and PlaceReadings writes the created file. A step that cannot go on stores its reason through
 * FileFailure or FormatFailure and returns a RunStop, which its callers pass up unchanged to Run.
 * Run then closes the files before it reports, since the cleanup and the track plot reach them by
 * name.
 */
#include "gps/gps_merge_run.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "core/file_error_text.h"
#include "core/number_text.h"
#include "gps/gps_matcher.h"
#include "gps/gps_merge_encoder.h"
#include "gps/gps_records.h"
#include "gps/gps_reports.h"
#include "gps/gps_track.h"
#include "gps/gps_work_files.h"
#include "textout/scratch_guard.h"

namespace vel {
namespace {

// How a run stopped before its end reports.
enum class RunStop { kNone, kFormatFailure, kFileFailure };

// The fixes read back from the intermediate file.
class FixFileSource final : public GpsFixSource {
 public:
  explicit FixFileSource(File& file) : file_(file) {}
  // A line that cannot be read or parsed ends the fixes just as the end of the file does. The
  // caller's fix is written only on success, so the matcher keeps its last one when this returns
  // false.
  bool Next(GpsFix& fix) override {
    std::string line;
    if (!file_.readLine(line).ok()) return false;
    const std::optional<GpsFix> parsed = ParseFixRecord(line);
    if (!parsed) return false;
    fix = *parsed;
    return true;
  }

 private:
  File& file_;
};

// A reading at its place, on the line of the last line marker.
MapReading Positioned(const TimedReading& reading, std::string_view line, double x, double y) {
  MapReading positioned;
  positioned.line = line;
  positioned.station = reading.station;
  positioned.x = x;
  positioned.y = y;
  positioned.conductivity = reading.conductivity;
  positioned.inphase = reading.inphase;
  positioned.timeText = reading.text;  // as recorded, before the shift
  return positioned;
}

// One object serves one run: the counters, flags and stored failure start from their initial
// values and are not reset anywhere, so a second merge needs a new object.
class GpsMergeRun {
 public:
  GpsMergeRun(Vel72k& program, GpsMergeSettings& settings)
      : program_(program), kit_(program.kit), files_(program.platform.files), s_(settings) {}

  void Run() {
    if (!NamesAreUsable()) return;
    // The guard comes after the name check, so no file the user named can be among the work files
    // it looks after. It lives to the end of the function, past CloseAll and the reports.
    GpsWorkFileGuard guard(files_);
    const RunStop stop = Passes();
    CloseAll();
    if (stop == RunStop::kNone) {
      EndReports();
    } else {
      AfterFailure(stop);
    }
  }

 private:
  bool NamesAreUsable();
  RunStop Passes();
  RunStop OpenFiles();
  RunStop CheckDataHeader();
  RunStop GpsPass();
  RunStop DataPass();
  RunStop Matching();
  RunStop PlaceReadings(GpsMatcher& matcher, File& readings);
  RunStop WriteOutput(std::string_view text);
  RunStop FileFailure(Status failure);
  RunStop FormatFailure(GpsFormatFailure failure);
  Status LogRecord(const std::string& fileName, int64_t counter, std::string_view tail,
                   std::string_view record);
  void ShowGpsCounter(int64_t count);
  void ShowDataCounter(int64_t count, const char* picture);
  void CloseAll();
  void AfterFailure(RunStop stop);
  void EndReports();

  Vel72k& program_;
  ConsoleKit& kit_;
  Files& files_;
  GpsMergeSettings& s_;
  std::unique_ptr<File> gps_, data_, errors_, fixes_, readings_, output_;
  // The counters are wider than the classic 16 bits: a day of fixes has
  // far more lines than 32767.
  int64_t dataCount_ = 0;
  int64_t errorCount_ = 0;
  // Counts placed readings, not line markers. Zero means that neither the encoder's beginning nor
  // its end was written, and it selects the report for an empty result.
  int64_t written_ = 0;
  // Measured in append mode before the first write, so AfterFailure can tell what this run added.
  int64_t outputLengthBefore_ = 0;
  // Tells AfterFailure whether this run may already have changed the created file, or stopped
  // while it was still untouched.
  bool outputOpened_ = false;
  Status failure_;
  GpsFormatFailure formatFailure_ = GpsFormatFailure::kNone;
  GpsExtent extent_;
  // Fewer than two fixes is an outcome with its own report, not a failure, so Matching returns
  // kNone with this flag set.
  bool tooFewFixes_ = false;
  std::string record_;  // the bytes of one written reading, its room kept for the next
};

// The upper-cased names go back into the settings, so the comparisons here, the opens and the
// messages all use the same spelling. The checks come before any file is opened, because a clash
// found later could already have cost the user a file.
bool GpsMergeRun::NamesAreUsable() {
  s_.outputName = UpperCasedName(s_.outputName);
  s_.dataFileName = UpperCasedName(s_.dataFileName);
  s_.gpsFileName = UpperCasedName(s_.gpsFileName);
  // The run opens its work files for output, so an input with one of these names would be
  // overwritten while it was still needed.
  for (const std::string* name : {&s_.outputName, &s_.dataFileName, &s_.gpsFileName}) {
    if (IsGpsWorkFile(files_, *name)) {
      ShowGpsMessage(kit_, "File " + *name + " has the name of a work file of the merge,",
                     "rename it (ERROR.LST, GPSDATA.GPS and TRDATA.GPS are used)");
      return false;
    }
  }
  if (SameGpsFile(files_, s_.outputName, s_.dataFileName) ||
      SameGpsFile(files_, s_.outputName, s_.gpsFileName)) {
    ShowGpsMessage(kit_, "File " + s_.outputName + " is read by the merge,",
                   "choose another name for the file to be created");
    return false;
  }
  if (NamesScratchFile(program_, s_.outputName)) {
    ShowGpsMessage(kit_, s_.outputName + " holds the entered data,",
                   "choose another name for the file");
    return false;
  }
  return true;
}

// The order matters: the header check takes the first item of the data file, DataPass goes on from
// the second, and Matching needs the intermediate files of both passes.
RunStop GpsMergeRun::Passes() {
  if (RunStop stop = OpenFiles(); stop != RunStop::kNone) return stop;
  if (RunStop stop = CheckDataHeader(); stop != RunStop::kNone) return stop;
  if (RunStop stop = GpsPass(); stop != RunStop::kNone) return stop;
  if (RunStop stop = DataPass(); stop != RunStop::kNone) return stop;
  return Matching();
}

RunStop GpsMergeRun::OpenFiles() {
  auto gps = files_.open(s_.gpsFileName, OpenMode::kInput);
  if (!gps.ok()) return FileFailure(gps.status());
  gps_ = std::move(*gps);
  auto data = files_.open(s_.dataFileName, OpenMode::kInput);
  if (!data.ok()) return FileFailure(data.status());
  data_ = std::move(*data);
  auto errors = files_.open(kGpsErrorList, OpenMode::kOutput);
  if (!errors.ok()) return FileFailure(errors.status());
  errors_ = std::move(*errors);
  kit_.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit_.PrintAt(20, 5, "# in TR72K file:");
  kit_.PrintAt(20, 20, FormatPicture(0, "######"));
  kit_.PrintAt(20, 50, "# in GPS file:");
  kit_.PrintAt(20, 65, FormatPicture(0, "######"));
  return RunStop::kNone;
}

RunStop GpsMergeRun::CheckDataHeader() {
  std::string item;
  const Status read = data_->readItem(item);
  // The end of the file is let through here, so an empty data file fails the GP72 test below and
  // gets the format message instead of a file error.
  if (!read.ok() && read.code != err::kInputPastEnd) return FileFailure(read);
  // The header counts as item 1, so the first item DataPass reads is number 2, and the numbers in
  // the error list include the header.
  dataCount_ = 1;
  ShowDataCounter(dataCount_, "#####");
  if (item.rfind("GP72", 0) != 0) return FormatFailure(GpsFormatFailure::kPressToStop);
  return RunStop::kNone;
}

// Feeds the GPS file to the reader line by line. A bad record is logged and skipped, while a
// format failure ends the run; Finish then gives the reader's verdict once there are no more
// lines.
RunStop GpsMergeRun::GpsPass() {
  auto fixes = files_.open(kGpsFixFile, OpenMode::kOutput);
  if (!fixes.ok()) return FileFailure(fixes.status());
  fixes_ = std::move(*fixes);
  GpsRecordReader reader(s_.gpsFormat);
  std::string line;
  for (;;) {
    const Status read = gps_->readLine(line);
    if (read.code == err::kInputPastEnd) break;
    if (!read.ok()) return FileFailure(read);
    const int64_t before = reader.lineCount();
    const GpsLine taken = reader.Take(line);
    // The counter is redrawn only when the reader has counted the line, so lines it leaves out of
    // its count cause no screen output.
    if (reader.lineCount() != before) ShowGpsCounter(reader.lineCount());
    // A fresh Status passes the check below, so a kind of line that writes nothing simply goes on
    // to the next one.
    Status written;
    if (taken.kind == GpsLineKind::kFix) {
      written = fixes_->write(FixRecord(taken.fix));
    } else if (taken.kind == GpsLineKind::kBadRecord) {
      written = LogRecord(s_.gpsFileName, reader.lineCount(), "", line);
    } else if (taken.kind == GpsLineKind::kFormatFailure) {
      return FormatFailure(reader.failure());
    }
    if (!written.ok()) return FileFailure(written);
  }
  if (reader.Finish() != GpsFormatFailure::kNone) return FormatFailure(reader.failure());
  return RunStop::kNone;
}

RunStop GpsMergeRun::DataPass() {
  auto readings = files_.open(kGpsReadingFile, OpenMode::kOutput);
  if (!readings.ok()) return FileFailure(readings.status());
  readings_ = std::move(*readings);
  std::string item;
  for (;;) {
    const Status read = data_->readItem(item);
    if (read.code == err::kInputPastEnd) break;
    if (!read.ok()) return FileFailure(read);
    ShowDataCounter(++dataCount_, "######");
    const GpsDataItem classified = ClassifyDataItem(item, s_);
    Status written;
    switch (classified.kind) {
      case GpsItemKind::kLine:
        kit_.ClearRows(22, 22);
        kit_.PrintAt(22, 5, "processing  line  " + classified.reading.text.substr(5));
        // Without line markers in the output none reach the intermediate file, and PlaceReadings
        // then leaves the line name empty.
        if (GpsOutputTakesLines(s_)) written = readings_->write(ReadingRecord(classified.reading));
        break;
      case GpsItemKind::kReading:
        written = readings_->write(ReadingRecord(classified.reading));
        break;
      case GpsItemKind::kBadReading:
        written = LogRecord(s_.dataFileName, dataCount_, "", item);
        break;
      case GpsItemKind::kUnrecognized:
        written = LogRecord(s_.dataFileName, dataCount_, "  unrecognized record", item);
        break;
      // Ignored items and missing values end here: they are neither written nor logged, so they do
      // not count as errors.
      default:
        break;
    }
    if (!written.ok()) return FileFailure(written);
  }
  return RunStop::kNone;
}

RunStop GpsMergeRun::Matching() {
  // Both intermediate files are complete only once closed.
  for (std::unique_ptr<File>* file : {&fixes_, &readings_}) {
    const Status closed = (*file)->close();
    // The handle is dropped before the status is tested, so CloseAll does not close the same file
    // again after a failure.
    file->reset();
    if (!closed.ok()) return FileFailure(closed);
  }
  auto fixes = files_.open(kGpsFixFile, OpenMode::kInput);
  if (!fixes.ok()) return FileFailure(fixes.status());
  fixes_ = std::move(*fixes);
  auto readings = files_.open(kGpsReadingFile, OpenMode::kInput);
  if (!readings.ok()) return FileFailure(readings.status());
  readings_ = std::move(*readings);
  FixFileSource source(*fixes_);
  GpsMatcher matcher(source);
  // Returning here leaves the created file unopened, so it keeps its content when there is nothing
  // to interpolate between.
  if (!matcher.Start()) {
    tooFewFixes_ = true;
    return RunStop::kNone;
  }
  const RunStop stop = PlaceReadings(matcher, *readings_);
  extent_ = matcher.extent();
  return stop;
}

// Sends the readings through the matcher in file order and writes what it places. The order must
// be kept, because the matcher only moves forward and takes a smaller time for the next day.
RunStop GpsMergeRun::PlaceReadings(GpsMatcher& matcher, File& readings) {
  // The created file is opened only now, so a run that stops before this
  // leaves it as it was.
  const OpenMode mode = s_.outputAction == 'A' ? OpenMode::kAppend : OpenMode::kOutput;
  auto output = files_.open(s_.outputName, mode);
  if (!output.ok()) return FileFailure(output.status());
  output_ = std::move(*output);
  outputOpened_ = true;
  if (mode == OpenMode::kAppend) {
    Result<int64_t> length = output_->length();
    if (!length.ok()) return FileFailure(length.status());
    outputLengthBefore_ = *length;
  }
  std::unique_ptr<ReadingEncoder> encoder = MakeGpsMergeEncoder(s_);
  std::string lineName;  // of the last line marker
  std::string line;
  while (readings.readLine(line).ok()) {
    const std::optional<TimedReading> reading = ParseReadingRecord(line);
    if (!reading) break;
    double x = 0, y = 0;
    const GpsPlacement placed = matcher.Place(*reading, x, y);
    // This leaves the loop, not the function, so the encoder's end is still written and the file
    // closed with its status checked. Line markers after the last fix are not written either,
    // since Place tests for the end first.
    if (placed == GpsPlacement::kFixesEnded) break;
    RunStop stop = RunStop::kNone;
    if (placed == GpsPlacement::kLineMarker) {
      lineName = reading->text.substr(std::string_view("LINE ").size());
      stop = WriteOutput(encoder->Line(lineName, 0));
    } else if (placed == GpsPlacement::kPositioned) {
      // The test sees the count before it is raised, so the beginning is written just ahead of the
      // first placed reading and a run that places none writes no beginning.
      if (written_++ == 0) stop = WriteOutput(encoder->Begin());
      if (stop == RunStop::kNone) {
        record_.clear();
        encoder->AppendReading(record_, Positioned(*reading, lineName, x, y));
        stop = WriteOutput(record_);
      }
    }
    if (stop != RunStop::kNone) return stop;
  }
  if (written_ != 0) {
    if (RunStop stop = WriteOutput(encoder->End()); stop != RunStop::kNone) return stop;
  }
  const Status closed = output_->close();
  output_.reset();
  if (!closed.ok()) return FileFailure(closed);
  return RunStop::kNone;
}

RunStop GpsMergeRun::WriteOutput(std::string_view text) {
  // An encoder may return nothing for a line, a beginning or an end; such a text causes no write.
  if (text.empty()) return RunStop::kNone;
  const Status written = output_->write(text);
  return written.ok() ? RunStop::kNone : FileFailure(written);
}

// Keeps the status for AfterFailure's message and returns the stop code, so a caller can store and
// return in one statement.
RunStop GpsMergeRun::FileFailure(Status failure) {
  failure_ = failure;
  return RunStop::kFileFailure;
}

RunStop GpsMergeRun::FormatFailure(GpsFormatFailure failure) {
  formatFailure_ = failure;
  return RunStop::kFormatFailure;
}

// Adds two lines to the error list: the file name and counter with the tail, then the record as it
// was read. The raised count keeps the list after a file failure and brings up the skipped-records
// report after a complete run.
Status GpsMergeRun::LogRecord(const std::string& fileName, int64_t counter, std::string_view tail,
                              std::string_view record) {
  ++errorCount_;
  std::string text = "File: " + fileName + "  line: " + IntegerOutput(counter);
  text += tail;
  text += kGpsLineEnd;
  text += record;
  text += kGpsLineEnd;
  return errors_->write(text);
}

void GpsMergeRun::ShowGpsCounter(int64_t count) {
  kit_.PrintAt(20, 65, FormatPicture(static_cast<double>(count), "#####"));
}

void GpsMergeRun::ShowDataCounter(int64_t count, const char* picture) {
  kit_.PrintAt(20, 20, FormatPicture(static_cast<double>(count), picture));
}

// Handles that are empty or already released are passed over. The status of close is ignored here;
// for a created file written to its end, PlaceReadings has already checked it.
void GpsMergeRun::CloseAll() {
  for (std::unique_ptr<File>* file : {&gps_, &data_, &errors_, &fixes_, &readings_, &output_}) {
    if (*file) (*file)->close();
    file->reset();
  }
}

// The created file after a failed run: a new empty file (made by the name
// question) goes, a file this run began to write is put back as it was.
void GpsMergeRun::AfterFailure(RunStop stop) {
  // The list survives only a file failure with logged records. After a format failure its entries
  // would come from a file read in the wrong format.
  if (errorCount_ == 0 || stop == RunStop::kFormatFailure) files_.remove(kGpsErrorList);
  Result<std::unique_ptr<File>> output = files_.open(s_.outputName, OpenMode::kInput);
  // A length of -1 stands for a file that could not be opened or measured, so it is neither cut
  // back nor taken for an empty one.
  int64_t length = -1;
  if (output.ok()) {
    if (Result<int64_t> measured = (*output)->length(); measured.ok()) length = *measured;
    (*output)->close();
  }
  // If the file had 5000 bytes before the append and has 5600 now, it is cut back to 5000.
  if (outputOpened_ && s_.outputAction == 'A' && length > outputLengthBefore_) {
    std::error_code ignored;
    std::filesystem::resize_file(files_.hostPath(s_.outputName),
                                 static_cast<uintmax_t>(outputLengthBefore_), ignored);
  } else if (length == 0 || (outputOpened_ && s_.outputAction != 'A')) {
    files_.remove(s_.outputName);
  }
  if (stop == RunStop::kFormatFailure) {
    ShowFormatFailure(kit_, formatFailure_);
  } else {
    ShowGpsMessage(kit_, FileErrorText(failure_.code, FileErrorUse::kLineSave),
                   "No records written to created file.");
  }
}

// The skipped-records report comes first and does not exclude the others; after it at most one of
// the three outcomes below is shown. The track is drawn only when something was written, because
// with no placed reading the extent still has its minimum above its maximum.
void GpsMergeRun::EndReports() {
  if (errorCount_ != 0) {
    ShowSkippedRecordsReport(kit_);
  } else {
    files_.remove(kGpsErrorList);
  }
  if (tooFewFixes_) {
    ShowTooFewFixesReport(kit_);
  } else if (written_ == 0) {
    ShowNothingWrittenReport(kit_);
  } else if (s_.exportFormat == ExportFormat::kNone) {
    // The track is drawn from the XYZ lines; an export (batch use only)
    // has no one to look at it.
    plotTrack(program_, s_.outputName, extent_, s_.gpsFormat);
  }
}

}  // namespace

void runGpsMerge(Vel72k& program, GpsMergeSettings& settings) {
  GpsMergeRun(program, settings).Run();
}

}  // namespace vel
