// Param: a new name, dipole mode or orientation for one line. A mode or
// orientation the plot settings leave out widens them to both, so the
// changed line is still drawn.

#include <string>

#include "core/tones.h"
#include "platform/keyboard.h"
#include "plot/line_operation.h"
#include "plot/line_picker.h"
#include "plot/line_window.h"

namespace vel {
namespace {

constexpr int kQuestionColumn = 21;
constexpr int kTextColour = colour::kLightGrey;

void ShowQuestion(Vel72k& program, const ProfileLine& line) {
  program.kit.ClearRow(1, 1);
  PrintInColour(
      program, 1, 1, kTextColour,
      "Line " + line.lineName + " " + line.component + "/" + line.mode + "/" + line.orientation);
  PrintInColour(program, 1, kQuestionColumn, kTextColour,
                "(N)ame, (M)ode or (O)rient., <Esc>exit (default is N):");
}

void ShowFollowUp(Vel72k& program, const std::string& prompt) {
  PrintInColour(program, 1, kQuestionColumn, kTextColour, std::string(58, ' '));
  PrintInColour(program, 1, kQuestionColumn, kTextColour, prompt);
  program.platform.screen.locate(1, kQuestionColumn + static_cast<int>(prompt.size()));
}

// The letter answer of the mode or orientation question; false (after the
// refusal beep) for a key it does not take.
bool TakeLetter(Vel72k& program, char& value, char a, char b) {
  const char key = program.kit.ReadAnswerKey();
  if (key == a || key == b) {
    value = key;
    return true;
  }
  if (key == keys::kEnter) return true;
  Sound(program.platform.speaker, tone::kRefusal);
  return false;
}

void WidenMode(Vel72k& program, char mode) {
  DipoleMode& plotted = program.plot.plotMode;
  if (plotted != DipoleMode::kBoth && Letter(plotted) != mode) plotted = DipoleMode::kBoth;
}

void WidenOrientation(Vel72k& program, char orientation) {
  Orientations& plotted = program.plot.plotOrientations;
  if (plotted != Orientations::kBoth && Letter(plotted) != orientation) {
    plotted = Orientations::kBoth;
  }
}

void AskName(Vel72k& program, ProfileLine& line) {
  ShowFollowUp(program, "New line name (default is " + line.lineName + "):");
  int extKey = 0;
  const std::string typed = program.kit.EditTextLineFg(8, kTextColour, extKey);
  if (typed.empty() || typed == keys::kEscText) return;
  line.lineName = typed;
}

// True when the change is made (or the name kept); false to ask again.
bool ChangeOne(Vel72k& program, ProfileLine& line, char choice) {
  if (choice == 'M') {
    ShowFollowUp(program,
                 std::string("Mode (V)ertical or (H)orizontal (default is ") + line.mode + "):");
    if (!TakeLetter(program, line.mode, 'V', 'H')) return false;
    WidenMode(program, line.mode);
    return true;
  }
  if (choice == 'O') {
    ShowFollowUp(program, std::string("Instrument Orientation (1) or (2) (default is ") +
                              line.orientation + "):");
    if (!TakeLetter(program, line.orientation, '1', '2')) return false;
    WidenOrientation(program, line.orientation);
    return true;
  }
  AskName(program, line);
  return true;
}

}  // namespace

void ChangeLineParameters(Vel72k& program) {
  LineWindow window(program);
  window.ShowTitle("Parameters  ", "Use Up/Dn keys and <ENTER> to select line, <Esc> exit");
  const PickOutcome picked = PickLines(window, "", 1);
  if (picked.escaped || picked.lines.empty()) return;
  ProfileLine& line = program.store.lines[picked.lines.front()];
  for (;;) {
    ShowQuestion(program, line);
    const char choice = program.kit.ReadAnswerKey();
    if (choice == keys::kEsc) return;
    if (ChangeOne(program, line, choice)) return;
  }
}

}  // namespace vel
