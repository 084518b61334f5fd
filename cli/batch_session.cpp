#include "cli/batch_session.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "core/data_file_reader.h"
#include "core/file_error_text.h"
#include "platform/exits.h"

namespace vel::cli {
namespace {

// The private folder; "" when it cannot be made (Open() says so).
std::string MakePrivateFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vel72krt-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return "";
  return pattern;
}

HeadlessConfig BatchConfig(NamesFrom names, const std::string& folder, const OsCalls* os) {
  HeadlessConfig config;
  config.os = os;
  config.dumpDir = "";
  if (names == NamesFrom::kPrivateFolder) config.directory = folder;
  return config;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

BatchSession::BatchSession(NamesFrom names)
    : folder_(MakePrivateFolder()),
      progress_(ProgressLine::OnStandardError()),
      reads_(*progress_, folder_),
      platform_(BatchConfig(names, folder_, reads_.calls())),
      program_(std::make_unique<Vel72k>(platform_.platform())) {}

BatchSession::~BatchSession() {
  if (folder_.empty()) return;
  program_->store.CloseAndDeleteScratch();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

MaybeFailure BatchSession::Open() {
  if (folder_.empty())
    return BadInput("cannot make a temporary folder in " +
                    std::filesystem::temp_directory_path().string());
  program_->ResetStore();
  if (Status opened = program_->store.OpenScratch(folder_); !opened.ok())
    return BadInput("cannot open the scratch file in " + folder_ + ": " +
                    FileErrorText(opened.code, FileErrorUse::kDataEntry));
  return std::nullopt;
}

MaybeFailure BatchSession::InputPath(const std::string& name, std::string& path) {
  if (name != "-") {
    path = name;
    return std::nullopt;
  }
  path = folder_ + "/STDIN" + std::to_string(++stdinCopies_) + ".K72";
  std::ofstream copy(path, std::ios::binary);
  copy << std::cin.rdbuf();
  copy.close();
  if (!copy) return BadInput("-: cannot copy standard input into " + path);
  return std::nullopt;
}

MaybeFailure BatchSession::LoadSurvey(const std::string& name, char mode, char orientation) {
  std::string path;
  if (MaybeFailure failure = InputPath(name, path)) return failure;
  DataFileReader reader{program_->store, program_->kit, files(),
                        program_->settings.mercuryIndication,
                        program_->settings.display.screenMode};
  try {
    ReaderOutcome checked = CheckDataFile(reader, path);
    if (!checked.status.ok())
      return BadInput(name + ": " + FileErrorText(checked.status.code, FileErrorUse::kDataEntry));
    if (checked.next != NextQuestion::kLineName)
      return BadInput(name + ":1: not a data file (no TR72K or GP72K header)");
    ReaderOutcome read = ReadProfileLines(reader, path, LineRequest{true, "", mode, orientation});
    if (!read.status.ok())
      return BadInput(name + ": " + FileErrorText(read.status.code, FileErrorUse::kDataEntry));
  } catch (const ScriptExhausted&) {
    // The reader waits for a key only under a message window.
    return BadInput(name + ": " + MessageOnScreen());
  }
  if (program_->store.profileCount == 0)
    return BadInput(name + ": no profile lines with mode " + std::string(1, mode) +
                    " and orientation " + std::string(1, orientation));
  return std::nullopt;
}

namespace {

// The text of the screen's rows where `take` accepts a cell, a row after
// another; what asks for a key is left out, as a batch run has none.
template <typename Take>
std::string ScreenText(const VirtualScreen& screen, int firstRow, int lastRow, Take take) {
  std::string message;
  for (int row = firstRow; row <= lastRow; ++row) {
    std::string text;
    for (int col = 1; col <= screen.columns(); ++col) {
      const Cell cell = screen.cellAt(row, col);
      if (take(cell) && cell.ch >= 32 && cell.ch < 127) text += static_cast<char>(cell.ch);
    }
    text = Trimmed(text);
    // "press any key to continue" first: its end alone would leave "press".
    for (const char* prompt : {"Press any key", "press any key", "any key to continue"}) {
      const size_t at = text.find(prompt);
      if (at == std::string::npos) continue;
      text = Trimmed(text.erase(at));
      if (!text.empty() && text.back() == ',') text.pop_back();
    }
    if (text.empty()) continue;
    if (!message.empty()) message += ' ';
    message += text;
  }
  return message;
}

}  // namespace

std::string BatchSession::MessageOnScreen() {
  const VirtualScreen& screen = platform_.screen();
  // Message windows are white on red; their frames are box characters.
  std::string message = ScreenText(screen, 1, screen.rows(),
                                   [](const Cell& cell) { return cell.bg == colour::kRed; });
  // Reports are plain rows above the answer line.
  if (message.empty()) message = ScreenText(screen, 19, 22, [](const Cell&) { return true; });
  return message.empty() ? "the file could not be loaded" : message;
}

}  // namespace vel::cli
