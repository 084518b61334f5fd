#include "shell/data_entry_reader.h"

#include "core/data_file_reader.h"
#include "core/file_error_text.h"

namespace vel {
namespace {

DataFileReader ReaderFor(Vel72k& program) {
  return DataFileReader{program.store, program.kit, program.platform.files,
                        program.settings.mercuryIndication, program.settings.display.screenMode};
}

void ShowFileError(Vel72k& program, Status status) {
  program.kit.ShowMessageBox(1, FileErrorText(status.code, FileErrorUse::kDataEntry), "", 5, 10);
}

}  // namespace

bool CheckDataFileForEntry(Vel72k& program, const std::string& fileName, Status& status) {
  DataFileReader reader = ReaderFor(program);
  ReaderOutcome outcome = CheckDataFile(reader, fileName);
  status = outcome.status;
  return outcome.status.ok() && outcome.next == NextQuestion::kLineName;
}

bool ReadLinesForEntry(Vel72k& program, const std::string& fileName, bool all,
                       const std::string& name, char mode, char orientation) {
  DataFileReader reader = ReaderFor(program);
  LineRequest request{all, name, mode, orientation};
  ReaderOutcome outcome = ReadProfileLines(reader, fileName, request);
  if (!outcome.status.ok()) {
    ShowFileError(program, outcome.status);
    return false;
  }
  return outcome.next == NextQuestion::kLineName;
}

Status ListLineNames(Vel72k& program, const std::string& fileName, std::vector<std::string>& names,
                     bool& unnamed) {
  names.clear();
  unnamed = false;
  Result<std::unique_ptr<File>> file = program.platform.files.open(fileName, OpenMode::kInput);
  if (!file.ok()) return file.status();
  std::string record;
  for (;;) {
    Status read = (*file)->readLine(record);
    if (read.code == err::kInputPastEnd) break;
    if (!read.ok()) return read;
    if (record.empty() || record[0] != 'L') continue;
    std::string name = record.size() > 4 ? record.substr(4, 8) : "";
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.empty()) {
      name = "?";
      unnamed = true;
    }
    names.push_back(name);
  }
  (*file)->close();
  return Status::Ok();
}

}  // namespace vel
