#include "textout/contour_dialogues.h"

#include <algorithm>
#include <cctype>

#include "core/file_error_text.h"
#include "core/number_text.h"
#include "textout/contour_answers.h"
#include "textout/contour_file_name.h"
#include "textout/scratch_guard.h"

namespace vel {
namespace {

// Files this short hold nothing worth keeping and are overwritten unasked.
constexpr int64_t kLongestEmptyFile = 5;

void RefusedKeyBeep(ConsoleKit& kit) {
  kit.Beep(tone::kRefusal);
}

std::string UpperCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// The typed name, or "\x1b" after Esc.
std::string ReadFileName(ConsoleKit& kit) {
  int extKey = 0;
  std::string name;
  do {
    name = kit.EditTextLine(12, colour::kWhite, colour::kBlack, extKey);
  } while (extKey > 0);
  return UpperCased(name);
}

// Opens the file for append, which makes it when it is missing, and returns
// its length.
Result<int64_t> TouchAndMeasure(Files& files, const std::string& name) {
  auto opened = files.open(name, OpenMode::kAppend);
  if (!opened.ok()) return opened.status();
  Result<int64_t> length = (*opened)->length();
  const Status closed = (*opened)->close();
  if (length.ok() && !closed.ok()) return closed;
  return length;
}

// The question about a file already on the disk: 'A', 'O' or 'C'.
char AskAppendOrOverwrite(ConsoleKit& kit) {
  kit.Beep(tone::kFileExistsFirst);
  kit.Beep(tone::kFileExistsSecond);
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.ShowCentred("**** This file already exist on the disk ****", 20);
  kit.ShowCentred("(A)ppend, (O)verwrite or (C)hange (default is C):", 21);
  char answer = ReadContourAnswerKey(kit);
  if (answer != 'A' && answer != 'O') answer = 'C';
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ClearRows(19, 21);
  return answer;
}

// Geometries 1 and 3: the line spacing and the first line's coordinate.
void AskLineSpacing(ConsoleKit& kit, ContourFileOptions& options) {
  const std::string along = options.surveyGeometry == 1 ? "X" : "Y";
  const std::string across = options.surveyGeometry == 1 ? "Y" : "X";
  kit.ShowCentred("Profile lines are along " + along, 18);
  kit.ShowCentred(
      "If line names (numbers) mean " + across + " coordinate press <ENTER> for below prompt", 19);
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.ShowCentred("Enter constant interval between profile lines (<ENTER> if above):", 20);
  options.lineInterval = static_cast<float>(LeadingNumber(ReadContourTypedLine(kit)));
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ClearRows(18, 20);
  if (options.lineInterval == 0) return;
  kit.ShowCentred("This is prompt for " + across + " coordinate of first profile line,", 18);
  kit.ShowCentred("next according to specified interval (" + NumberText(options.lineInterval) +
                      ") between profile lines.",
                  19);
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.ShowCentred("Enter " + across + " coordinate for first profile line :", 20);
  // The first written line adds one interval back.
  const float first = static_cast<float>(LeadingNumber(ReadContourTypedLine(kit)));
  options.lineCoordinate = first - options.lineInterval;
}

void AskAllLines(ConsoleKit& kit, ContourFileOptions& options) {
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ClearRows(18, 20);
  kit.PrintAt(18, 16, "Yes - all lines will be written onto file,");
  kit.PrintAt(19, 16, "Not - program will prompt Yes/No at every profile line.");
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.PrintAt(20, 7, "All profile lines to be entered ?  (Y)es or (N)ot  (default is Y):");
  options.confirmAllLines = ReadContourAnswerKey(kit) == 'N' ? 'N' : 'Y';
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ClearRows(18, 20);
}

}  // namespace

void ShowContourFileError(Vel72k& program, Status failure) {
  program.kit.ShowMessageBox(1, FileErrorText(failure.code, FileErrorUse::kLineSave), "", 14, 15);
}

void AskContourFileFormat(Vel72k& program, ContourFileOptions& options) {
  ConsoleKit& kit = program.kit;
  for (;;) {
    kit.ShowCentred("(A)SCII generic XYZ file, (S)urfer, (G)eosoft format (default is A):", 20);
    const char key = ReadContourAnswerKey(kit);
    if (key == 'G' || key == 'S') {
      options.contourFormat = key;
      break;
    }
    if (key == 'A' || key == keys::kEnter || key == 0) {
      options.contourFormat = 'A';
      break;
    }
    RefusedKeyBeep(kit);
  }
  kit.ClearRows(19, 20);
}

void AskContourFileName(Vel72k& program, ContourFileOptions& options) {
  ConsoleKit& kit = program.kit;
  const std::string extension = ContourDefaultExtension(options.contourFormat);
  for (;;) {
    kit.SetTextColour(colour::kLightGrey, colour::kBlack);
    kit.ClearRows(18, 19);
    if (!extension.empty()) {
      kit.ShowCentred("Unless otherwise specified the default extension name is " + extension, 18);
    }
    kit.SetTextColour(colour::kWhite, colour::kBlack);
    kit.ShowCentred("Enter name for file to be created (<Esc> to exit) :", 19);
    const std::string typed = ReadFileName(kit);
    kit.SetTextColour(colour::kLightGrey, colour::kBlack);
    if (IsEsc(typed)) {
      kit.ClearRows(18, 19);
      options.contourFileName.clear();
      return;
    }
    // A name of blanks alone names no file either.
    if (IsBlankName(typed)) {
      RefusedKeyBeep(kit);
      continue;
    }
    const std::string name = ContourFileNameFor(typed, options.contourFormat);
    if (NamesScratchFile(program, name)) {
      kit.ShowMessageBox(2, name + " holds the entered data,", "choose another name for the file",
                         14, 15);
      continue;
    }
    Result<int64_t> length = TouchAndMeasure(program.platform.files, name);
    if (!length.ok()) {
      ShowContourFileError(program, length.status());
      continue;
    }
    if (*length <= kLongestEmptyFile) {
      options.contourFileName = name;
      options.contourOpenMode = 'O';
      kit.ClearRows(18, 19);
      return;
    }
    const char answer = AskAppendOrOverwrite(kit);
    if (answer == 'C') continue;
    options.contourFileName = name;
    options.contourOpenMode = answer;
    kit.ClearRows(18, 18);  // the extension hint would stay behind otherwise
    return;
  }
}

void AskContourDipoleMode(Vel72k& program, ContourFileOptions& options) {
  ConsoleKit& kit = program.kit;
  for (;;) {
    kit.ShowCentred("Dipoles Mode  (V)ertical or (H)orizontal (default is V):", 20);
    const char key = ReadContourAnswerKey(kit);
    if (key == 'H') {
      options.contourMode = 'H';
      break;
    }
    if (key == 'V' || key == keys::kEnter || key == 0) {
      options.contourMode = 'V';
      break;
    }
    RefusedKeyBeep(kit);
  }
  kit.ClearRows(20, 20);
}

void AskContourOrientation(Vel72k& program, ContourFileOptions& options) {
  ConsoleKit& kit = program.kit;
  kit.ShowCentred("Instrument Orientation  (1) or (2)  (default is 1):", 20);
  options.contourOrientation = ReadContourAnswerKey(kit) == '2' ? '2' : '1';
  kit.ClearRows(20, 20);
}

void AskContourComponents(Vel72k& program, ContourFileOptions& options) {
  ConsoleKit& kit = program.kit;
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.ShowCentred("(C)onductivity, (I)nphase or (B)oth components  (default is B):", 20);
  const char key = ReadContourAnswerKey(kit);
  if (key == 'C' || key == 'Q') {
    options.contourComponents = contour_components::kConductivity;
  } else if (key == 'I') {
    options.contourComponents = contour_components::kInphase;
  } else {
    options.contourComponents = contour_components::kBoth;
  }
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ClearRows(20, 20);
}

void AskSurveyGeometry(Vel72k& program, ContourFileOptions& options) {
  ConsoleKit& kit = program.kit;
  for (int geometry = 1; geometry <= 5; ++geometry) {
    const int row = 16 + geometry;
    kit.SetTextColour(colour::kWhite, colour::kBlack);
    kit.PrintAt(row, 5, std::to_string(geometry) + ".");
    kit.SetTextColour(colour::kLightGrey, colour::kBlack);
    kit.PrintAt(row, 7, SurveyGeometryMenuText(geometry));
  }
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.ShowCentred("Enter option 1, 2, 3, 4  or  5  (default is 5):", 22);
  const char key = ReadContourAnswerKey(kit);
  options.surveyGeometry = key >= '1' && key <= '4' ? key - '0' : 5;
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  options.confirmAllLines = 'N';
  kit.ClearRows(17, 22);
  if (options.surveyGeometry == 1 || options.surveyGeometry == 3) AskLineSpacing(kit, options);
  AskAllLines(kit, options);
}

}  // namespace vel
