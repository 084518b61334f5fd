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

HeadlessConfig BatchConfig() {
  HeadlessConfig config;
  config.dumpDir = "";
  return config;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

BatchSession::BatchSession()
    : platform_(BatchConfig()), program_(std::make_unique<Vel72k>(platform_.platform())) {}

BatchSession::~BatchSession() {
  if (folder_.empty()) return;
  program_->store.CloseAndDeleteScratch();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

MaybeFailure BatchSession::Open() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vel72krt-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    return BadInput("cannot make a temporary folder in " +
                    std::filesystem::temp_directory_path().string());
  folder_ = pattern;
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

std::string BatchSession::MessageOnScreen() {
  const VirtualScreen& screen = platform_.screen();
  std::string message;
  for (int row = 1; row <= screen.rows(); ++row) {
    std::string text;
    for (int col = 1; col <= screen.columns(); ++col) {
      const Cell cell = screen.cellAt(row, col);
      // Message windows are white on red; their frame is drawn in box
      // characters, which are left out.
      if (cell.bg == colour::kRed && cell.ch >= 32 && cell.ch < 127)
        text += static_cast<char>(cell.ch);
    }
    text = Trimmed(text);
    if (text.empty()) continue;
    if (!message.empty()) message += ' ';
    message += text;
  }
  // The window's own last words ask for a key that a batch run has not.
  const size_t prompt = message.find(" any key to continue");
  if (prompt != std::string::npos) message.erase(prompt);
  while (!message.empty() && (message.back() == ',' || message.back() == ' ')) message.pop_back();
  return message.empty() ? "the file could not be loaded" : message;
}

}  // namespace vel::cli
