#include "shell/enter_data_files.h"

#include "core/number_text.h"
#include "shell/data_entry_messages.h"
#include "shell/data_entry_reader.h"
#include "shell/data_file_list.h"
#include "shell/line_name_list.h"

namespace vel {

std::string ApplyDataFileNameRule(std::string name) {
  if (name.find('.') == std::string::npos) return name + ".K72";
  if (name.back() == '.') name.pop_back();
  return name;
}

namespace {

class DataEntryDialogue {
 public:
  explicit DataEntryDialogue(Vel72k& program)
      : program_(program),
        kit_(program.kit),
        screen_(program.platform.screen),
        fileList_(program) {}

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
    kit_.ShowCentred("  Current Directory: " + CurrentDirectoryShown(program_) + "  ", 19);
    kit_.ShowCentred("<F1> list data files     <Esc> exit", 24);
  }

  // ---- file question: true when a data file was opened ----
  bool FileQuestion() {
    for (;;) {
      fileList_.Forget();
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
      fileList_.Forget();
      DrawMenuScreen();
      ShowSummary();
      ShowFileQuestionLines();
      if (IsEsc(answer)) return FileAnswer::kEsc;
      if (answer.empty()) continue;
      openedFileName_ = ApplyDataFileNameRule(answer);
      Status status;
      if (!CheckDataFileForEntry(program_, openedFileName_, status)) {
        if (!status.ok()) ShowDataEntryError(kit_, status);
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
        if (fileList_.ScrollDown()) return true;
        break;
      case scan::kUp:
      case scan::kPgUp:
        if (fileList_.ScrollUp()) return true;
        break;
      case scan::kF1:
        fileList_.Open();
        return true;
      case scan::kDel:
        fileList_.Forget();
        DrawMenuScreen();
        ShowSummary();
        ShowFileQuestionLines();
        return true;
      default:
        break;
    }
    fileList_.Forget();
    return false;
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
        ShowLineNameList(program_, openedFileName_);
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
      kit_.Beep(tone::kLetterRefusal);
    }
  }

  bool AskModeAndOrientation(char& mode, char& orientation) {
    ProgramSettings& settings = program_.settings;
    kit_.SetTextColour(0, 7);
    kit_.ClearRows(24, 24);
    kit_.ShowCentred("<Esc> exit", 24);
    mode = Letter(settings.defaultMode);
    if (!AskChoice(
            21,
            "Dipole mode  (V)ertical or (H)orizontal  (default is " + std::string(1, mode) + "): ",
            "VH", mode))
      return false;
    settings.defaultMode = static_cast<DipoleMode>(mode);  // V or H, as checked
    orientation = Letter(settings.defaultOrientation);
    if (!AskChoice(22,
                   "Orientation of the instrument (1) or (2) (default is " +
                       std::string(1, orientation) + "): ",
                   "12", orientation))
      return false;
    settings.defaultOrientation = static_cast<Orientations>(orientation);  // 1 or 2
    return true;
  }

  Vel72k& program_;
  ConsoleKit& kit_;
  Screen& screen_;
  std::string openedFileName_;
  DataFileList fileList_;
};

}  // namespace

void EnterDataFiles(Vel72k& program) {
  DataEntryDialogue(program).Run();
}

}  // namespace vel
