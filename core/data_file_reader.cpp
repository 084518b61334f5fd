#include "core/data_file_reader.h"

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "core/data_file_parser.h"
#include "platform/screen.h"

namespace vel {
namespace {

// ---- records from the file ----

// Reads the records of a data file one by one; a failure other than the end
// of the file is kept for the caller.
class RecordSource {
 public:
  explicit RecordSource(std::unique_ptr<File> file) : file_(std::move(file)) {}
  ~RecordSource() {
    if (file_) file_->close();
  }
  RecordSource(const RecordSource&) = delete;
  RecordSource& operator=(const RecordSource&) = delete;

  // False at the end of the file or on a failure (see status()).
  bool Next(std::string& record) {
    if (!status_.ok() || ended_) return false;
    Status read = file_->readLine(record);
    if (read.code == err::kInputPastEnd) {
      ended_ = true;
      return false;
    }
    status_ = read;
    return read.ok();
  }
  Status status() const { return status_; }

 private:
  std::unique_ptr<File> file_;
  Status status_;
  bool ended_ = false;
};

Result<std::unique_ptr<RecordSource>> OpenRecords(Files& files, std::string_view fileName) {
  auto file = files.open(fileName, OpenMode::kInput);
  if (!file.ok()) return file.status();
  return std::make_unique<RecordSource>(std::move(file.value()));
}

// ---- loading one line ----

// Points written to the store in one go.
constexpr size_t kPointRun = 1024;

// Points counted but not yet written: the store takes them in runs, as a
// write per point into the scratch file cost a system call each. One
// buffer serves every line of a read; a slot is filled whole when taken.
struct PendingPoints {
  std::vector<DataPoint> slots = std::vector<DataPoint>(kPointRun);
  size_t count = 0;
  int first = 0;  // the point number of slot 0
  std::span<const DataPoint> points() const { return {slots.data(), count}; }
};

enum class LineEnd {
  kEnded,      // the line's records are taken
  kLimit,      // a limit was hit; the message was shown
  kFileError,  // storing a point failed
};

class LineLoader {
 public:
  LineLoader(DataFileReader& reader, const LineRequest& request, const ParsedLine& parsed,
             PendingPoints& pending)
      : reader_(reader),
        store_(reader.store),
        request_(request),
        parsed_(parsed),
        header_(parsed.header),
        selectedOrientation_(OrientationNumber(request.orientation)),
        modesPerStation_(header_.fileMode == 'B' ? 2 : 1),
        slotsPerGroup_(modesPerStation_ * OrientationsPerStation(header_, parsed.shape)),
        byModeLetter_(reader.mercuryIndication == 'Y'),
        mode_(request.mode),
        keepsTimes_(reader.store.gpsData == 1),
        pending_(pending) {
    pending_.count = 0;
  }

  LineEnd Load();
  Status status() const { return status_; }

 private:
  bool StartLine();
  void ShowReadingLine();
  // One record of a station group; false when a limit or failure ended it.
  bool TakeRecord(const StationRecord& record, bool& usesSlot);
  bool TakeReading(const StationRecord& record);
  bool TakeSkippedStation(const StationRecord& record);
  void TakeComment(const StationRecord& record);
  bool StoreCommentPoint();
  bool RoomForPoint();
  // The store's end is reached: the line is withdrawn with its message; false.
  bool StoreIsFull();
  // The next point of the line, counted, for the caller to fill in whole;
  // null when the store is full. PointMade() then writes a full run.
  DataPoint* NewPoint();
  bool PointMade();
  bool Flush();
  bool FlushOneByOne();
  void Withdraw();
  void NewGroup() {
    storedInGroup_ = false;
    slot_ = 0;
  }
  int SlotOrientation() const {
    return slotsPerGroup_ > modesPerStation_ ? slot_ / modesPerStation_ + 1 : selectedOrientation_;
  }
  int SlotModePosition() const { return slot_ % modesPerStation_ + 1; }
  ProfileLine& line() { return store_.lines[lineNumber_]; }

  DataFileReader& reader_;
  ProfileStore& store_;
  const LineRequest& request_;
  const ParsedLine& parsed_;
  const LineHeader& header_;
  const int16_t selectedOrientation_;
  const int modesPerStation_;
  const int slotsPerGroup_;
  // Settings a reading is looked at against, taken once for the line: a
  // line's load changes none of them.
  const bool byModeLetter_;
  const char mode_;
  const bool keepsTimes_;

  int lineNumber_ = 0;
  int16_t lineStart_ = 0;
  int16_t commentsAtStart_ = 0;
  int readingsStored_ = 0;
  int pendingComments_ = 0;
  bool storedInGroup_ = false;
  int slot_ = 0;
  bool isNewSegment_ = false;
  PendingPoints& pending_;
  Status status_;
};

LineEnd LineLoader::Load() {
  if (!StartLine()) return LineEnd::kLimit;
  if (parsed_.time) {
    line().surveyDate = parsed_.time->date;
    line().surveyTime = parsed_.time->time;
  }
  ShowReadingLine();
  NewGroup();
  for (const StationRecord& record : parsed_.records) {
    bool usesSlot = false;
    if (!TakeRecord(record, usesSlot)) return status_.ok() ? LineEnd::kLimit : LineEnd::kFileError;
    if (readingsStored_ > 0 && pendingComments_ > 0) {
      if (!StoreCommentPoint()) return status_.ok() ? LineEnd::kLimit : LineEnd::kFileError;
      NewGroup();
    } else if (usesSlot && ++slot_ == slotsPerGroup_) {
      NewGroup();
    }
  }
  if (!Flush()) return LineEnd::kFileError;
  if (readingsStored_ == 0) Withdraw();
  line().lastPoint = store_.pointCount;
  return LineEnd::kEnded;
}

bool LineLoader::StartLine() {
  store_.profileCount += 1;
  store_.dataEntered = 1;
  const int limit = LineLimit(reader_.screenMode);
  if (store_.profileCount > limit) {
    store_.profileCount -= 1;
    reader_.kit.ShowMessageBox(2, "Maximum " + std::to_string(limit) + " lines,",
                               "enter rest of lines separately", 10, 15);
    return false;
  }
  lineNumber_ = store_.profileCount;
  ProfileLine& l = line();
  l.lineName = header_.name;
  l.mode = request_.mode;
  l.orientation = request_.orientation;
  l.component = header_.component;
  l.hasMarkers = 0;
  l.directionCode = header_.directionCode;
  l.surveyDate = {};
  l.surveyTime = {};
  lineStart_ = store_.pointCount;
  commentsAtStart_ = store_.commentCount;
  l.firstPoint = static_cast<int16_t>(store_.pointCount + 1);
  return true;
}

void LineLoader::ShowReadingLine() {
  ConsoleKit& kit = reader_.kit;
  // Only the inside of the row: data entry's screen frame runs through it.
  kit.ClearRows(20, 20);
  kit.SetTextColour(colour::kRed, colour::kBlack);
  kit.ShowCentred("Reading Line " + header_.name, 20);
}

bool LineLoader::TakeRecord(const StationRecord& record, bool& usesSlot) {
  usesSlot = true;
  switch (record.kind) {
    case StationRecord::Kind::kReading:
      return TakeReading(record);
    case StationRecord::Kind::kSkippedStation:
      return TakeSkippedStation(record);
    case StationRecord::Kind::kComment:
      TakeComment(record);
      return true;
    case StationRecord::Kind::kOther:
      break;
  }
  usesSlot = false;  // the logger's own record types pass through
  return true;
}

bool LineLoader::TakeReading(const StationRecord& record) {
  if (record.tag == 'S') isNewSegment_ = false;
  if (record.tag == 'N') {
    isNewSegment_ = true;
    storedInGroup_ = false;
  }
  bool skip = record.orientation != selectedOrientation_ || storedInGroup_;
  if (byModeLetter_) {
    skip = skip || record.modeLetter != mode_;
  } else {
    skip = skip || (header_.fileMode == 'B' && mode_ == 'H' && SlotModePosition() == 1);
  }
  if (skip) return true;
  if (record.marker) line().hasMarkers = 1;
  DataPoint* point = NewPoint();
  if (point == nullptr) return false;
  point->station = record.station;
  point->conductivity = record.conductivity;
  point->inphase = record.inphase;
  point->timeOfDay = keepsTimes_ ? record.timeStamp : 0.0f;
  point->flags = static_cast<int16_t>((isNewSegment_ ? 2 : 0) + (record.marker ? 1 : 0));
  return PointMade();
}

bool LineLoader::TakeSkippedStation(const StationRecord& record) {
  // Only a skipped station of the orientation being loaded belongs here;
  // the other orientation's would put a foreign station into the line.
  const int orientation = record.orientation;
  if (orientation != SlotOrientation() || orientation != selectedOrientation_ || storedInGroup_) {
    return true;
  }
  DataPoint* point = NewPoint();
  if (point == nullptr) return false;
  *point = {record.station, kSkippedValue, kSkippedValue, 0.0f, point_flag::kPlain};
  return PointMade();
}

void LineLoader::TakeComment(const StationRecord& record) {
  // A text goes to the table slot its comment point will get; there is no
  // slot beyond the table's end.
  if (store_.commentCount + pendingComments_ >= kMaxComments) return;
  pendingComments_ += 1;
  store_.comments[store_.commentCount + pendingComments_] = record.commentText;
}

bool LineLoader::StoreCommentPoint() {
  pendingComments_ = 0;
  if (!RoomForPoint()) return false;
  // The comment point copies the point before it, which must be written.
  if (!Flush()) return false;
  status_ = store_.StoreCommentPoint(header_.component);
  if (!status_.ok()) Withdraw();
  return status_.ok();
}

// Every point counts against the store's size, comment points and skipped
// stations too: there is no point number beyond it.
bool LineLoader::RoomForPoint() {
  return store_.pointCount < kMaxPoints || StoreIsFull();
}

bool LineLoader::StoreIsFull() {
  Withdraw();
  reader_.kit.ShowMessageBox(2, "Over 32000 data points",
                             "Line " + header_.name + " won't be created", 10, 15);
  reader_.kit.ClearRows(22, 22);
  return false;
}

DataPoint* LineLoader::NewPoint() {
  if (!RoomForPoint()) return nullptr;
  store_.pointCount += 1;
  readingsStored_ += 1;
  storedInGroup_ = true;
  if (pending_.count == 0) pending_.first = store_.pointCount;
  return &pending_.slots[pending_.count++];
}

bool LineLoader::PointMade() {
  return pending_.count < kPointRun || Flush();
}

// Writes the pending points; each counts in the extents once written.
bool LineLoader::Flush() {
  if (pending_.count == 0) return true;
  status_ = store_.StorePoints(pending_.first, pending_.points());
  if (!status_.ok()) return FlushOneByOne();
  store_.UpdateExtents(pending_.points(), header_.component);
  pending_.count = 0;
  return true;
}

// After a failed run: point by point, so that the points before the one that
// fails count in the extents and the failure is that point's.
bool LineLoader::FlushOneByOne() {
  const std::span<const DataPoint> points = pending_.points();
  pending_.count = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    status_ = store_.StorePoint(pending_.first + static_cast<int>(i), points[i]);
    if (!status_.ok()) {
      Withdraw();
      return false;
    }
    store_.UpdateExtents(points[i], header_.component);
  }
  return true;
}

void LineLoader::Withdraw() {
  // Points not yet written counted in the extents as they came, all the same.
  for (const DataPoint& point : pending_.points()) store_.UpdateExtents(point, header_.component);
  pending_.count = 0;
  line().lineName.clear();
  store_.profileCount -= 1;
  store_.pointCount = lineStart_;
  store_.commentCount = commentsAtStart_;
}

// ---- the scan ----

void ShowNothingLoaded(ConsoleKit& kit, std::string_view fileName, const LineRequest& request,
                       bool nameFound) {
  const std::string mode(1, request.mode);
  const std::string orientation(1, request.orientation);
  const std::string file(fileName);
  if (request.allLines) {
    kit.ShowMessageBox(2, "Profiles with Mode " + mode + " and Orientation " + orientation,
                       "are not present in file " + file, 10, 16);
  } else if (!nameFound) {
    kit.ShowMessageBox(2, "Profile line " + request.name, "does not exist in file " + file, 10, 16);
  } else {
    kit.ShowMessageBox(2, "Profile line " + request.name + " exists,",
                       "but not with Mode " + mode + " and Orientation " + orientation, 10, 16);
  }
}

// ---- the whole text ----

// The line reader of the file service refuses a record longer than this
// (no text file of ours comes near it) with 75; so does a whole read.
constexpr size_t kMaxRecordBytes = 256 * 1024;
// Bytes asked for at a time when the file's length says nothing (a device,
// a pipe) or the file is large; a regular file of ordinary size comes in one
// read. A large file comes in parts so that a slow disk shows its progress.
constexpr size_t kReadChunk = 256 * 1024;
constexpr size_t kWholeReadLimit = 4 * 1024 * 1024;
constexpr char kEndOfText = 0x1A;  // Ctrl+Z: DOS editors ended text files with it

// The bytes of the file up to its end or its first Ctrl+Z. Input that never
// ends a record (a device, say) stops at 75 once the record is too long.
Status ReadText(File& file, std::string& text) {
  Result<int64_t> length = file.length();
  const size_t whole = length.ok() && *length > 0 ? static_cast<size_t>(*length) + 1 : 0;
  const size_t chunk = whole > kWholeReadLimit ? kReadChunk : std::max(kReadChunk, whole);
  if (whole > kWholeReadLimit) text.reserve(whole);
  size_t lastEnd = 0;  // just past the last line end read so far
  std::string part;
  part.reserve(chunk);
  for (;;) {
    const Status read = file.read(chunk, part);
    if (read.code == err::kInputPastEnd) return Status::Ok();
    if (!read.ok()) return read;
    const size_t from = text.size();
    if (from == 0 && text.capacity() < part.size()) {
      text.swap(part);
    } else {
      text += part;
    }
    const std::string_view added = std::string_view(text).substr(from);
    if (const size_t mark = added.find(kEndOfText); mark != std::string_view::npos) {
      text.resize(from + mark);
      return Status::Ok();
    }
    if (const size_t end = added.find_last_of("\r\n"); end != std::string_view::npos) {
      lastEnd = from + end + 1;
    }
    if (text.size() - lastEnd > kMaxRecordBytes) return Status::Fail(err::kPathFileAccess);
  }
}

ReaderOutcome FileFailure(Status status) {
  return {NextQuestion::kFileName, status};
}

// The whole text of the file, up to any Ctrl+Z.
Status ReadFileText(Files& files, std::string_view fileName, std::string& text) {
  auto opened = files.open(fileName, OpenMode::kInput);
  if (!opened.ok()) return opened.status();
  const Status read = ReadText(**opened, text);
  (*opened)->close();
  return read;
}

}  // namespace

Result<RecordText> ReadRecords(Files& files, std::string_view fileName) {
  std::string text;
  if (Status read = ReadFileText(files, fileName, text); !read.ok()) return read;
  RecordText records(std::move(text));
  if (records.longest() > kMaxRecordBytes) return Status::Fail(err::kPathFileAccess);
  return records;
}

int LineLimit(int screenMode) {
  switch (screenMode) {
    case screen_mode::kCga:
      return 60;
    case screen_mode::kEga:
      return 117;
    default:
      return 120;
  }
}

ReaderOutcome CheckDataFile(DataFileReader& reader, std::string_view fileName) {
  auto source = OpenRecords(reader.files, fileName);
  if (!source.ok()) return FileFailure(source.status());
  std::string header;
  const bool haveHeader = (*source)->Next(header);
  if (!(*source)->status().ok()) return FileFailure((*source)->status());
  const DataFileKind kind = haveHeader ? DataFileKindOf(header) : DataFileKind::kNone;
  if (kind == DataFileKind::kNone) {
    reader.kit.ShowMessageBox(
        2, "File " + std::string(fileName) + " is not in TR72K data file format,",
        "check contens of this file", 5, 15);
    return {NextQuestion::kFileName, Status::Ok()};
  }
  ProfileStore& store = reader.store;
  const int16_t gpsData = kind == DataFileKind::kTimeStamped ? 1 : 0;
  const bool mixing = store.profileCount > 0 && gpsData != store.gpsData;
  store.gpsData = gpsData;
  if (mixing) {
    reader.kit.ShowMessageBox(2, "Mixing data files with and without GPS option may lead to loss",
                              "of time stamp while saving data to a new file after editing", 5, 15);
  }
  return {NextQuestion::kLineName, Status::Ok()};
}

ReaderOutcome ReadProfileLines(DataFileReader& reader, std::string_view fileName,
                               const LineRequest& request) {
  std::string text;
  if (Status read = ReadFileText(reader.files, fileName, text); !read.ok()) {
    return FileFailure(read);
  }
  // The file is refused before anything is loaded, as a cut into records
  // refuses it.
  if (!RecordsWithin(text, kMaxRecordBytes)) return FileFailure(Status::Fail(err::kPathFileAccess));
  // Each line is cut and parsed when it is reached and loaded while its
  // records are still in the processor's caches.
  DataFileLines lines(text);
  ProfileStore& store = reader.store;

  if (!text.empty()) store.operatorText = std::string(lines.operatorText());
  const int16_t linesBefore = store.profileCount;
  const int16_t selectedOrientation = OrientationNumber(request.orientation);
  bool nameFound = false;
  ParsedLine line;
  PendingPoints pending;
  std::vector<ParseProblem> problems;  // a check's business, not the loader's
  while (lines.Next(line, problems)) {
    problems.clear();
    const LineHeader& header = line.header;
    const bool named = !request.allLines && header.name == request.name;
    nameFound = nameFound || named;
    const bool fits = (request.allLines || named) &&
                      (header.fileMode == 'B' || header.fileMode == request.mode) &&
                      OrientationFits(header, line.shape, selectedOrientation);
    if (!fits) continue;
    LineLoader loader(reader, request, line, pending);
    switch (loader.Load()) {
      case LineEnd::kLimit:
        return {NextQuestion::kFileName, Status::Ok()};
      case LineEnd::kFileError:
        return FileFailure(loader.status());
      case LineEnd::kEnded:
        break;
    }
    if (!request.allLines) break;
  }
  reader.kit.Beep(tone::kLowRefusal);
  if (store.profileCount == linesBefore)
    ShowNothingLoaded(reader.kit, fileName, request, nameFound);
  return {NextQuestion::kLineName, Status::Ok()};
}

}  // namespace vel
