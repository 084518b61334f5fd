#include "shell/enter_data_files.h"

#include <algorithm>
#include <vector>

#include "core/file_error_text.h"
#include "core/number_text.h"
#include "platform/support/disk_names.h"
#include "shell/data_entry_reader.h"

namespace vel {

std::string ApplyDataFileNameRule(std::string name) {
  if (name.find('.') == std::string::npos) return name + ".K72";
  if (name.back() == '.') name.pop_back();
  return name;
}

namespace {

constexpr int kFileListColumns[] = {6, 20, 34, 48, 62};
constexpr int kLineListColumns[] = {6, 15, 24, 33, 42, 51, 60, 69};

class DataEntryDialogue {
 public:
  explicit DataEntryDialogue(Vel72k& program)
      : program_(program), kit_(program.kit), screen_(program.platform.screen) {}

  void Run() {
    DrawMenuScreen();
    while (FileQuestion()) {
      LineQuestion();
    }
    kit_.SetTextColour(7, 0);
  }

 private:
  // ---- screens ----
  void DrawMenuScreen() {
    kit_.SetTextColour(7, 0);
    screen_.clear();
    kit_.DrawScreenFrame(6, 19, 0, 23, 0, 0);
    kit_.SetTextColour(15, 0);
    kit_.ShowCentred("*****   VEL72KRT   Enter Data Files Menu   *****", 2);
    kit_.ShowAnswerPrompt(24, 1);
    kit_.SetTextColour(7, 0);
    kit_.ShowCentred("Entered profile lines (with Component/Mode/Orientation)", 7);
  }

  void ShowSummary() {
    const ProfileStore& store = program_.store;
    kit_.SetTextColour(7, 0);
    kit_.ClearRows(4, 4);
    kit_.ShowCentred("Entered" + NumberText(store.profileCount) + " profile lines containing" +
                         NumberText(static_cast<float>(store.pointCount - store.commentCount)) +
                         " data points and" + NumberText(store.commentCount) + " comments.",
                     4);
    int width = 3, row = 9;
    screen_.locate(row, 3);
    for (int i = 1; i <= store.profileCount; ++i) {
      const ProfileLine& line = store.lines[i];
      int length = static_cast<int>(line.lineName.size());
      width += length + 10;
      if (width > 78) {
        ++row;
        width = length + 10;
        if (row == 18) {
          kit_.ShowCentred("NOT ALL THE LINES ARE DISPLAYED", 8);
          kit_.ClearRows(9, 17);
          row = 9;
        }
        screen_.locate(row, 3);
      }
      screen_.print("  " + line.lineName + "(" + line.component + "/" + line.mode + "/" +
                    line.orientation + ")");
    }
  }

  void ShowFileQuestionLines() {
    kit_.SetTextColour(0, 7);
    kit_.ClearRows(24, 24);
    kit_.ShowCentred("  Current Directory: " + CurrentDirectoryShown() + "  ", 19);
    kit_.ShowCentred("<F1> list data files     <Esc> exit", 24);
  }

  // The host's folder names are UTF-8; the screen shows CP437.
  std::string CurrentDirectoryShown() {
    return ShownName(program_.platform.files.currentDirectory());
  }

  void ShowError(Status status) {
    kit_.ShowMessageBox(1, FileErrorText(status.code, FileErrorUse::kDataEntry), "", 5, 10);
  }

  // ---- file question: true when a data file was opened ----
  bool FileQuestion() {
    for (;;) {
      fileCount_ = 0;
      ShowSummary();
      ShowFileQuestionLines();
      switch (AskFileName()) {
        case FileAnswer::kEsc:
          return false;
        case FileAnswer::kOpened:
          return true;
        case FileAnswer::kAgain:
          break;
      }
    }
  }

  enum class FileAnswer { kEsc, kOpened, kAgain };

  FileAnswer AskFileName() {
    for (;;) {
      kit_.SetTextColour(7, 0);
      kit_.ClearRows(20, 21);
      kit_.ShowCentred("Default extension for file name is .K72", 20);
      kit_.ShowCentred("for file names without extension name place . at the end", 21);
      kit_.SetTextColour(15, 0);
      kit_.ClearRows(22, 22);
      kit_.ShowCentred("Enter name of data file: ", 22);
      int extKey = 0;
      std::string answer = kit_.EditTextLine(26, 15, 0, extKey);
      if (extKey != 0) {
        if (!FileQuestionKey(extKey)) ShowFileQuestionLines();
        continue;
      }
      fileCount_ = 0;
      DrawMenuScreen();
      ShowSummary();
      ShowFileQuestionLines();
      if (IsEsc(answer)) return FileAnswer::kEsc;
      if (answer.empty()) continue;
      openedFileName_ = ApplyDataFileNameRule(answer);
      Status status;
      if (!CheckDataFileForEntry(program_, openedFileName_, status)) {
        if (!status.ok()) ShowError(status);
        return FileAnswer::kAgain;
      }
      return FileAnswer::kOpened;
    }
  }

  // An extended key at the file question; false when the lines of the
  // question are to be shown again (the window stays).
  bool FileQuestionKey(int extKey) {
    switch (extKey) {
      case scan::kDown:
      case scan::kPgDn:
        if (fileCount_ > 75) {
          firstShownFile_ += 5;
          if (firstShownFile_ + 74 >= fileCount_) {
            firstShownFile_ -= 5;
            kit_.Beep(60, 2);
          } else {
            DrawFileNames();
          }
          return true;
        }
        break;
      case scan::kUp:
      case scan::kPgUp:
        if (fileCount_ > 75) {
          firstShownFile_ -= 5;
          if (firstShownFile_ < 1) {
            firstShownFile_ = 1;
            kit_.Beep(60, 2);
          } else {
            DrawFileNames();
          }
          return true;
        }
        break;
      case scan::kF1:
        FileList();
        return true;
      case scan::kDel:
        fileCount_ = 0;
        DrawMenuScreen();
        ShowSummary();
        ShowFileQuestionLines();
        return true;
      default:
        break;
    }
    fileCount_ = 0;
    return false;
  }

  // ---- F1 at the file question ----
  void FileList() {
    kit_.SetTextColour(1, 7);
    kit_.SaveScreenBlock(14, 22, 10, 70, false);
    kit_.DrawSingleBox(14, 10, 22, 70);
    const std::string current = CurrentDirectoryShown();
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
      ShowError(found.status());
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

  void DrawFileNames() {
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

  // ---- line question ----
  void LineQuestion() {
    for (;;) {
      ShowLineQuestionLines();
      LineAnswer answer = AskLine();
      if (answer.next == Next::kFileQuestion) return;
      if (answer.next == Next::kLineQuestion) continue;
      char mode = 0, orientation = 0;
      if (!AskModeAndOrientation(mode, orientation)) return;
      kit_.SetTextColour(7, 0);
      kit_.ClearRows(24, 24);
      if (!ReadLinesForEntry(program_, openedFileName_, answer.all, answer.name, mode, orientation))
        return;
    }
  }

  void ShowLineQuestionLines() {
    ShowSummary();
    kit_.SetTextColour(0, 7);
    kit_.ClearRows(5, 5);
    kit_.ShowCentred("Currently opened file: " + openedFileName_, 5);
    kit_.ClearRows(24, 24);
    kit_.ShowCentred("<F1> list profile lines      <Esc> exit", 24);
  }

  enum class Next { kFileQuestion, kLineQuestion, kRead };
  struct LineAnswer {
    Next next = Next::kRead;
    bool all = false;
    std::string name;
  };

  LineAnswer AskLine() {
    for (;;) {
      kit_.SetTextColour(15, 0);
      kit_.ClearRows(20, 22);
      kit_.PrintAt(20, 8, "Specify name of survey line   ( <ENTER> for all lines ): ");
      int extKey = 0;
      std::string name = kit_.EditTextLine(8, 15, 0, extKey);
      if (extKey == scan::kF1) {
        LineList();
        continue;
      }
      if (extKey == scan::kDel) {
        DrawMenuScreen();
        return {Next::kLineQuestion, false, ""};
      }
      if (extKey != 0) continue;
      if (IsEsc(name)) {
        kit_.ClearRows(20, 20);
        return {Next::kFileQuestion, false, ""};
      }
      if (name.empty()) {
        screen_.print("All");
        return {Next::kRead, true, ""};
      }
      return {Next::kRead, false, name};
    }
  }

  // A key from the given set, Enter for the default; false on Esc.
  bool AskChoice(int row, const std::string& prompt, const std::string& allowed, char& answer) {
    kit_.SetTextColour(15, 0);
    kit_.PrintAt(row, 8, prompt);
    for (;;) {
      // Whole keys are read so an arrow key beeps instead of being taken for
      // the letter of its scan code.
      std::string key = program_.platform.keyboard.read();
      if (IsEsc(key)) {
        kit_.ClearRows(20, 20);
        return false;
      }
      char c = key.size() == 1 ? static_cast<char>(std::toupper(static_cast<uint8_t>(key[0]))) : 0;
      if (IsEnter(key)) c = answer;
      if (c != 0 && allowed.find(c) != std::string::npos) {
        answer = c;
        screen_.print(std::string(1, c));
        return true;
      }
      kit_.Beep(150, 0.5);
    }
  }

  bool AskModeAndOrientation(char& mode, char& orientation) {
    ProgramSettings& settings = program_.settings;
    kit_.SetTextColour(0, 7);
    kit_.ClearRows(24, 24);
    kit_.ShowCentred("<Esc> exit", 24);
    mode = settings.defaultMode;
    if (!AskChoice(
            21,
            "Dipole mode  (V)ertical or (H)orizontal  (default is " + std::string(1, mode) + "): ",
            "VH", mode))
      return false;
    settings.defaultMode = mode;
    orientation = settings.defaultOrientation;
    if (!AskChoice(22,
                   "Orientation of the instrument (1) or (2) (default is " +
                       std::string(1, orientation) + "): ",
                   "12", orientation))
      return false;
    settings.defaultOrientation = orientation;
    return true;
  }

  // ---- F1 at the line question ----
  void LineList() {
    kit_.SetTextColour(31, 0);
    kit_.ShowCentred(" <Please Wait>", 22);
    std::vector<std::string> names;
    bool unnamed = false;
    Status status = ListLineNames(program_, openedFileName_, names, unnamed);
    kit_.SetTextColour(7, 0);
    kit_.ClearRows(22, 22);
    if (!status.ok()) {
      ShowError(status);
      return;
    }
    if (names.empty()) {
      kit_.ShowMessageBox(1, "No profile lines in the opened file", "", 15, 15);
      return;
    }
    int count = static_cast<int>(names.size());
    int rows = std::min(17, (count + 7) / 8);
    int top = 18 - rows;
    kit_.SetTextColour(1, 7);
    kit_.DrawSingleBox(top, 2, 19, 79);
    kit_.ShowCentred(" List of lines in file " + openedFileName_ + " ", top);
    kit_.ShowCentred(std::string(count > 116 ? "  There more than 116 lines," : "") +
                         "  press <Del> to erase this window  ",
                     19);
    kit_.SetTextColour(0, 7);
    kit_.ClearRows(top + 1, 18);
    int index = 0;
    for (int row = top + 1; row <= 18 && index < count; ++row)
      for (int col : kLineListColumns) {
        if (index >= count) break;
        kit_.PrintAt(row, col, names[index++]);
      }
    kit_.SetTextColour(7, 0);
    if (unnamed)
      kit_.ShowMessageBox(2, "One or more lines are not named, see ? mark",
                          "(string of spaces as a name)", 11, 15);
  }

  Vel72k& program_;
  ConsoleKit& kit_;
  Screen& screen_;
  std::string openedFileName_;
  std::vector<std::string> fileList_;
  int fileCount_ = 0;
  int firstShownFile_ = 1;
  int fileRows_ = 0;
};

}  // namespace

void EnterDataFiles(Vel72k& program) {
  DataEntryDialogue(program).Run();
}

}  // namespace vel
