#pragma once
// The F1 list of data files at the file question: a path asked in a window,
// the names of its data files in five columns, scrolled by a row of five
// when there are more than 75.

#include <string>
#include <vector>

#include "shell/vel72k.h"

namespace vel {

class DataFileList {
 public:
  explicit DataFileList(Vel72k& program);

  /// F1: asks for the path and lists its data files.
  void Open();

  /// Down or PgDn: the list moves on by a row (a beep at its end); false
  /// when no list of more than 75 names is up.
  bool ScrollDown();

  /// Up or PgUp: the list moves back by a row (a beep at its start); false
  /// when no list of more than 75 names is up.
  bool ScrollUp();

  /// The list is off the screen: the arrows no longer scroll it.
  void Forget() { fileCount_ = 0; }

 private:
  void DrawFileNames();

  Vel72k& program_;
  ConsoleKit& kit_;
  Screen& screen_;
  std::vector<std::string> fileList_;
  int fileCount_ = 0;
  int firstShownFile_ = 1;
  int fileRows_ = 0;
};

}  // namespace vel
