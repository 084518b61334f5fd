#pragma once
// The reader of data files: recognition of the header word (CheckDataFile)
// and the loading of chosen profile lines into the profile store
// (ReadProfileLines). What the records say comes from the pure parser
// (data_file_parser.h); the reader picks the readings of the chosen mode and
// orientation, keeps the store's limits and shows the messages. Data entry
// asks the questions; the reader tells it which question comes next. A
// failed file operation comes back as its classic code: data entry shows
// the error text.

#include <string>
#include <string_view>
#include <vector>

#include "core/console_kit.h"
#include "core/profile_store.h"
#include "core/record_text.h"
#include "platform/files.h"
#include "platform/status.h"

namespace vel {

/// What the reader works with: the store it fills, the kit for its messages
/// and the settings that decide what is loaded.
struct DataFileReader {
  ProfileStore& store;
  ConsoleKit& kit;
  Files& files;
  char mercuryIndication = 'Y';  // 'Y': readings are chosen by their own mode letter
  int screenMode = 12;           // decides the line limit
};

/// Where data entry goes on.
enum class NextQuestion {
  kLineName,  // the line question, same file
  kFileName,  // the file question (bad file, a limit hit, a failed file operation)
};

struct ReaderOutcome {
  NextQuestion next = NextQuestion::kLineName;
  Status status;  // not ok: a file operation failed with this code
};

/// The lines that are wanted: one name (exact match) or all, with the dipole
/// mode ('V'/'H') and orientation ('1'/'2') chosen by the user.
struct LineRequest {
  bool allLines = true;
  std::string name;
  char mode = 'V';
  char orientation = '1';
};

/// Lines the store may take from data files in a video mode: 60 CGA, 117
/// EGA, else 120.
int LineLimit(int screenMode);

/// Every record of the file without its line end, read before anything is
/// used: a file that cannot be read to its end gives its failure. The
/// records are the ones the file service's line reader gives, up to the end
/// of the file or a Ctrl+Z; a record over 256 KiB is refused with 75.
Result<RecordText> ReadRecords(Files& files, std::string_view fileName);

/// Accepts a file whose first record starts with "TR72K" or "GP72K" and sets
/// the store's gpsData; warns when time-stamped and plain files are mixed.
/// A file of another kind gets its message and kFileName.
ReaderOutcome CheckDataFile(DataFileReader& reader, std::string_view fileName);

/// Loads the requested lines of the file into the store.
ReaderOutcome ReadProfileLines(DataFileReader& reader, std::string_view fileName,
                               const LineRequest& request);

}  // namespace vel
