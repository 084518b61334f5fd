// Modify: a new line from two lines (the first minus the second), from one
// line's two components (SQRT(Q*Q+I*I)), or both in one step. The new line
// gets a panel of its own and the first line's drawing attributes.

#include <optional>
#include <string>

#include "core/file_error_text.h"
#include "core/tones.h"
#include "platform/keyboard.h"
#include "plot/derived_line.h"
#include "plot/line_operation.h"
#include "plot/line_picker.h"
#include "plot/line_window.h"

namespace vel {
namespace {

constexpr int kTextColour = colour::kLightGrey;
constexpr int kRefusalColour = colour::kLightRed;

std::optional<ModifyKind> AskKind(Vel72k& program) {
  for (;;) {
    program.kit.ClearRow(1, 1);
    PrintInColour(program, 1, 1, kTextColour,
                  "(S)ubtract, (A)dd components, (B)oth - 1 step, <Esc>exit (default is S):");
    const char key = program.kit.ReadAnswerKey();
    if (key == keys::kEsc) return std::nullopt;
    if (key == 'S' || key == keys::kEnter) return ModifyKind::kSubtract;
    if (key == 'B') return ModifyKind::kBoth;
    if (key == 'A') return ModifyKind::kAdd;
    Sound(program.platform.speaker, tone::kRefusal);
  }
}

void ShowPickTitle(LineWindow& window, ModifyKind kind) {
  constexpr const char* kTwoLines = "Use Up/Dn keys and <ENTER> to select 2 lines, <Esc> exit";
  if (kind == ModifyKind::kSubtract) window.ShowTitle("Subtract(1-2)  ", kTwoLines);
  if (kind == ModifyKind::kBoth) window.ShowTitle("Subt.(1-2) & Add  ", kTwoLines);
  if (kind == ModifyKind::kAdd) {
    window.ShowTitle("Add Q & I  ", "Use Up/Dn keys and <ENTER> to select line, <Esc> exit");
  }
}

// Row 1 in the refusal colour; waits for a key.
void Refuse(Vel72k& program, SpeakerTone tone, const std::string& message) {
  Sound(program.platform.speaker, tone);
  program.kit.ClearRow(1, 1);
  PrintInColour(program, 1, 1, kRefusalColour, message);
  program.platform.keyboard.read();
}

// The two lines' checks; false when refused. "Both" on one-component lines
// becomes a subtraction.
bool CheckPair(Vel72k& program, ModifyKind& kind, int first, int second) {
  const ProfileLine& a = program.store.lines[first];
  const ProfileLine& b = program.store.lines[second];
  Result<bool> same = SameGeometry(program.store, first, second);
  if (!same.ok() || !*same) {
    Refuse(program, tone::kPlotRefusal,
           "Selected lines are not of the same geometry, any key to proceed...");
    return false;
  }
  if (a.component != b.component) {
    Refuse(program, tone::kPlotRefusal,
           "Selected lines must contain same components, any key to proceed...");
    return false;
  }
  if (kind == ModifyKind::kBoth && a.component != 'B') {
    Refuse(program, tone::kPlotRefusal,
           "Selected lines contain only one component, any key to perform subtraction");
    kind = ModifyKind::kSubtract;
  }
  return true;
}

std::string Announcement(const Vel72k& program, ModifyKind kind, int first, int second) {
  const std::string& a = program.store.lines[first].lineName;
  if (kind == ModifyKind::kAdd) return "SQRT(Q*Q+I*I) of Line " + a;
  const std::string& b = program.store.lines[second].lineName;
  if (kind == ModifyKind::kBoth) return "Subt. " + a + "&" + b + " and SQRT(Q*Q+I*I)";
  return "Subtract Lines " + a + " & " + b;
}

// False after Esc.
bool ConfirmToProceed(Vel72k& program, const std::string& announcement) {
  program.kit.ClearRow(1, 1);
  PrintInColour(program, 1, 1, kTextColour,
                announcement + "  <Esc>exit or any other key to proceed");
  return !IsEsc(program.platform.keyboard.read());
}

// The new line's name; nothing after Esc.
std::optional<std::string> AskNewName(Vel72k& program, const std::string& firstName) {
  const std::string fallback = firstName.size() < 8 ? firstName + "X" : std::string();
  program.kit.ClearRow(1, 1);
  PrintInColour(program, 1, 1, kTextColour,
                "Enter name for line to be created (default is " + fallback + "):");
  int extKey = 0;
  std::string typed = program.kit.EditTextLineFg(8, kTextColour, extKey);
  if (typed == keys::kEscText) return std::nullopt;
  if (typed.empty()) return fallback;
  return typed.substr(0, 8);
}

void GiveOwnPanel(Vel72k& program, int line, int from) {
  PanelLayout& layout = program.panels;
  layout.panelCount = static_cast<int16_t>(layout.panelCount + 1);
  layout.panelTotal = static_cast<int16_t>(layout.panelTotal + 1);
  layout.panelLines[static_cast<size_t>(layout.panelTotal)][static_cast<size_t>(line)] = 1;
  program.curves.lineColour[static_cast<size_t>(line)] =
      program.curves.lineColour[static_cast<size_t>(from)];
  program.curves.lineStyle[static_cast<size_t>(line)] =
      program.curves.lineStyle[static_cast<size_t>(from)];
}

void Create(Vel72k& program, ModifyKind kind, int first, int second, const std::string& name) {
  Result<int> made = AppendDerivedLine(program.store, kind, first, second, name);
  if (made.ok()) {
    GiveOwnPanel(program, *made, first);
    return;
  }
  // 52: no line number or no point of the store is left for the new line.
  Refuse(program, tone::kPlotRefusal,
         made.code() == err::kBadFileNameNumber
             ? "The program memory is full, no line can be created, any key to proceed..."
             : FileErrorText(made.code(), FileErrorUse::kLineSave) + ", press any key");
}

}  // namespace

void ModifyLines(Vel72k& program) {
  LineWindow window(program);
  std::optional<ModifyKind> kind = AskKind(program);
  if (!kind) return;
  ShowPickTitle(window, *kind);
  const PickOutcome picked = PickLines(window, "", *kind == ModifyKind::kAdd ? 1 : 2);
  if (picked.escaped) return;
  const int first = picked.lines.front();
  const int second = picked.lines.back();
  if (*kind == ModifyKind::kAdd) {
    const ProfileLine& line = program.store.lines[first];
    if (line.component != 'B') {
      Refuse(program, tone::kOneComponent,
             "Selected line " + line.lineName + " contains only one component, any key to proceed");
      return;
    }
  } else if (!CheckPair(program, *kind, first, second)) {
    return;
  }
  if (!ConfirmToProceed(program, Announcement(program, *kind, first, second))) return;
  std::optional<std::string> name = AskNewName(program, program.store.lines[first].lineName);
  if (!name) return;
  Create(program, *kind, first, second, *name);
}

}  // namespace vel
