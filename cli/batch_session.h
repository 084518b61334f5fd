#pragma once
// One run of a subcommand: the processing program's object on a platform
// without a terminal or a window (a virtual screen, a keyboard that has no
// keys, the real files of the current directory), with the store's scratch
// file in a private folder that goes away with the session. Reading its
// input files shows on the progress line when that takes long. The menus'
// code runs on it unchanged; where it would wait for a key (a message
// window), the session takes the message as the command's failure.

#include <memory>
#include <string>
#include <string_view>

#include "cli/command_failure.h"
#include "cli/progress_line.h"
#include "cli/read_progress.h"
#include "platform/frontend/headless/headless_platform.h"
#include "shell/vel72k.h"

namespace vel::cli {

/// Where relative names of the menus' code resolve: the user's current
/// folder, or the private folder (for code that puts its own work files
/// beside the files it reads).
enum class NamesFrom { kCurrentFolder, kPrivateFolder };

class BatchSession {
 public:
  explicit BatchSession(NamesFrom names = NamesFrom::kCurrentFolder);
  ~BatchSession();
  BatchSession(const BatchSession&) = delete;
  BatchSession& operator=(const BatchSession&) = delete;

  /// Opens the scratch file in the private folder (made at construction).
  MaybeFailure Open();

  Vel72k& program() { return *program_; }
  Files& files() { return platform_.files(); }
  /// The private folder (a host path), for temporary files.
  const std::string& folder() const { return folder_; }

  /// A path the menus' code can open for `name`: standard input ("-") is
  /// first copied into the private folder.
  MaybeFailure InputPath(const std::string& name, std::string& path);

  /// Loads every line of the data file with the dipole mode and orientation
  /// ('V'/'H', '1'/'2') into the store, as data entry does.
  MaybeFailure LoadSurvey(const std::string& name, char mode, char orientation);

  /// Key script tokens for the menus' code to read where it waits for a
  /// key (a warning it shows before it goes on).
  void PressKeys(std::string_view script) { platform_.keys(script); }

  /// The text of the message window on the screen, as one line.
  std::string MessageOnScreen();

 private:
  std::string folder_;  // first: the platform may resolve names from it
  std::unique_ptr<ProgressLine> progress_;
  ReadProgress reads_;
  HeadlessPlatform platform_;
  std::unique_ptr<Vel72k> program_;
  int stdinCopies_ = 0;
};

}  // namespace vel::cli
