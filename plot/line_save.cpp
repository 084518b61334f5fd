// Save: chosen lines of the store written to a new data file, in the record
// layout the data entry reads back. The file is written whole under a
// temporary name and renamed into place, so a failure (a full disk, a
// read-only folder) never leaves a file that looks complete, and an
// existing file the user agreed to overwrite stays as it was until the new
// one is whole.

#include <optional>
#include <string>
#include <vector>

#include "core/data_file_writer.h"
#include "core/file_error_text.h"
#include "core/tones.h"
#include "platform/keyboard.h"
#include "plot/line_operation.h"
#include "plot/line_picker.h"
#include "plot/line_window.h"
#include "textout/scratch_guard.h"

namespace vel {
namespace {

constexpr int kTextColour = colour::kLightGrey;
constexpr int kProgressColour = colour::kLightRed;
constexpr int kErrorColour = colour::kYellow;
constexpr int kNameLength = 24;

// What the name question ends with: a name, Esc, or a failure while the
// name was tested.
struct NameAnswer {
  std::optional<std::string> name;
  Status failure;
};

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

std::string TypeName(Vel72k& program) {
  for (;;) {
    program.kit.ClearRow(1, 1);
    PrintInColour(program, 1, 1, kTextColour, "Name of file to be created (<Esc>exit, .K72) :");
    int extKey = 0;
    std::string typed = program.kit.EditTextLineFg(kNameLength, kTextColour, extKey);
    if (extKey != 0) continue;
    if (typed == keys::kEscText || !IsBlank(typed)) return typed;
  }
}

// Row 1 message, then a key.
void ShowAndWait(Vel72k& program, int fg, const std::string& message) {
  program.kit.ClearRow(1, 1);
  PrintInColour(program, 1, 1, fg, message);
  program.platform.keyboard.read();
}

// True when the file may be written: missing, of one byte or none, or the
// user answers "O".
Result<bool> MayWrite(Vel72k& program, const std::string& name) {
  Files& files = program.platform.files;
  if (!files.exists(name)) return true;
  Result<std::unique_ptr<File>> file = files.open(name, OpenMode::kInput);
  if (!file.ok()) return file.status();
  Result<int64_t> length = (*file)->length();
  (void)(*file)->close();
  if (!length.ok()) return length.status();
  if (*length <= 1) return true;
  Sound(program.platform.speaker, tone::kSaveExistsFirst);
  Sound(program.platform.speaker, tone::kSaveExistsSecond);
  program.kit.ClearRow(1, 1);
  program.kit.SetTextColour(kTextColour, ConsoleKit::kForegroundOnly);
  program.kit.ShowCentred(name + " exists, (O)verwrite or (C)hange (default is C):", 1);
  return program.kit.ReadAnswerKey() == 'O';
}

NameAnswer AskFileName(Vel72k& program) {
  for (;;) {
    std::string name = TypeName(program);
    if (name == keys::kEscText) return {};
    ConsoleKit::AddDefaultExtension(name, "K72");
    if (NamesScratchFile(program, name)) {
      ShowAndWait(program, kErrorColour,
                  name + " holds the entered data, choose another name, press any key");
      continue;
    }
    Result<bool> may = MayWrite(program, name);
    if (!may.ok()) return {std::nullopt, may.status()};
    if (*may) return {name, Status::Ok()};
  }
}

std::vector<int> EveryListedLine(const LineWindow& window) {
  std::vector<int> lines;
  for (const ListedLine& entry : window.lines()) lines.push_back(entry.line);
  return lines;
}

// The header and the records of each line, in order, shown line by line
// as they are gathered; then the file, whole.
Status WriteFile(Vel72k& program, const std::string& name, const std::vector<int>& lines) {
  std::string contents = SavedFileHeader(program.store, name);
  for (int line : lines) {
    program.kit.ClearRow(1, 1);
    PrintInColour(program, 1, 1, kProgressColour,
                  "Please wait. Writing Line " + program.store.lines[line].lineName + " to file " +
                      name + " ...");
    Result<std::string> records = SavedLineRecords(program.store, line);
    if (!records.ok()) return records.status();
    contents += *records;
  }
  return program.platform.files.replaceWhole(name, contents);
}

// One round of the operation; a failure to show, or Ok when it is over.
Status SaveOnce(Vel72k& program) {
  LineWindow window(program);
  const NameAnswer answer = AskFileName(program);
  if (!answer.failure.ok()) return answer.failure;
  if (!answer.name) return Status::Ok();
  window.ShowTitle("Save  ",
                   "Use Up/Dn and <ENTER> to select, save (S)election or (A)ll, <Esc>exit");
  const PickOutcome picked = PickLines(window, "SA");
  if (picked.escaped) return Status::Ok();
  return WriteFile(program, *answer.name,
                   picked.key == 'A' ? EveryListedLine(window) : picked.lines);
}

}  // namespace

void SaveLines(Vel72k& program) {
  for (;;) {
    const Status saved = SaveOnce(program);
    if (saved.ok()) return;
    // The window is closed again; the save starts afresh.
    ShowAndWait(program, kErrorColour,
                FileErrorText(saved.code, FileErrorUse::kLineSave) + ", press any key");
  }
}

}  // namespace vel
