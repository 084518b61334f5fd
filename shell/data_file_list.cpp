#include "shell/data_file_list.h"

#include <algorithm>

#include "shell/data_entry_messages.h"

namespace vel {

namespace {

constexpr int kFileListColumns[] = {6, 20, 34, 48, 62};

}  // namespace

DataFileList::DataFileList(Vel72k& program)
    : program_(program), kit_(program.kit), screen_(program.platform.screen) {}

bool DataFileList::ScrollDown() {
  if (fileCount_ <= 75) return false;
  firstShownFile_ += 5;
  if (firstShownFile_ + 74 >= fileCount_) {
    firstShownFile_ -= 5;
    kit_.Beep(tone::kListEnd);
  } else {
    DrawFileNames();
  }
  return true;
}

bool DataFileList::ScrollUp() {
  if (fileCount_ <= 75) return false;
  firstShownFile_ -= 5;
  if (firstShownFile_ < 1) {
    firstShownFile_ = 1;
    kit_.Beep(tone::kListEnd);
  } else {
    DrawFileNames();
  }
  return true;
}

void DataFileList::Open() {
  kit_.SetTextColour(1, 7);
  kit_.SaveScreenBlock(14, 22, 10, 70, false);
  kit_.DrawSingleBox(14, 10, 22, 70);
  const std::string current = CurrentDirectoryShown(program_);
  kit_.ShowCentred("Current path " + current, 16);
  kit_.ShowCentred("press <ENTER> for above or enter another path", 17);
  kit_.ShowCentred("( <Esc> to quit )", 21);
  kit_.PrintAt(19, 13, "->");
  int extKey = 0;
  std::string path;
  do {
    screen_.locate(19, 15);
    path = kit_.EditTextLine(50, 1, 7, extKey);
  } while (extKey != 0);
  kit_.SaveScreenBlock(14, 22, 10, 70, true);
  if (IsEsc(path)) return;
  std::string pattern = path.empty() ? "*.K72" : path + "\\*.K72";
  std::string shownPath = path.empty() ? current : path;
  Result<std::vector<FoundFile>> found = program_.platform.files.find(pattern);
  std::vector<std::string> names;
  if (found.ok())
    for (const FoundFile& file : *found)
      if (!file.isDirectory) names.push_back(file.name);
  if (found.code() == err::kFileNotFound || (found.ok() && names.empty())) {
    kit_.ShowMessageBox(1, "No data files in specified path " + shownPath, "", 15, 10);
    return;
  }
  if (!found.ok()) {
    ShowDataEntryError(kit_, found.status());
    return;
  }
  fileList_ = std::move(names);
  fileCount_ = static_cast<int>(fileList_.size());
  kit_.SetTextColour(7, 0);
  kit_.ClearRows(22, 22);
  fileRows_ = std::min(18, (fileCount_ + 4) / 5);
  kit_.SetTextColour(1, 7);
  kit_.DrawSingleBox(1, 2, fileRows_ + 2, 79);
  kit_.ShowCentred(" Data files in path " + shownPath + " ", 1);
  kit_.ShowCentred(fileCount_ > 75
                       ? " <Down> or <Up> to see more files, <Delete> to erase this window "
                       : " <Delete> key to erase this window ",
                   fileRows_ + 2);
  firstShownFile_ = 1;
  DrawFileNames();
}

void DataFileList::DrawFileNames() {
  kit_.SetTextColour(0, 7);
  kit_.ClearRows(2, fileRows_ + 1);
  int index = firstShownFile_;
  for (int row = 2; row <= fileRows_ + 1 && index <= fileCount_; ++row)
    for (int col : kFileListColumns) {
      if (index > fileCount_) break;
      // Names are cut to their column so a long one cannot run into the next.
      kit_.PrintAt(row, col, fileList_[index - 1].substr(0, 13));
      ++index;
    }
}

}  // namespace vel
