/*
 * Finds a shown line to work on, lets the user change the choice, and passes it to the value edit
 * or to the geometry corrections. Lines and panels count from 1, and a panelLines entry of 1 or
 * more means that the panel shows the line. Value editing ends after one line, with a further
 * inphase pass if the first pass asked for it. Geometry mode offers the next shown line after each
 * treatment and goes on until Esc, or stops after one treatment when the store holds a single
 * line.
 */
#include "plot/curve_editor.h"

#include <array>
#include <string>

#include "core/tones.h"
#include "platform/keyboard.h"
#include "plot/curve_attributes.h"
#include "plot/curve_edit.h"
#include "plot/editor_box.h"
#include "plot/function_key_line.h"
#include "plot/line_operation.h"
#include "plot/line_window.h"
#include "plot/marker_adjustment.h"
#include "plot/station_edit.h"

namespace vel {
namespace {

bool Shown(const Vel72k& program, int line) {
  for (int p = 1; p <= program.panels.panelTotal; ++p)
    if (program.panels.panelLines[p][line] >= 1) return true;
  return false;
}

// The next (or previous) shown line after `line`, wrapping with a beep.
int NextShown(Vel72k& program, int line, int step) {
  // The tries are limited to the number of lines, so the search ends even if no line is shown, and
  // then gives back the line it began with. With 5 lines of which 2 and 4 are shown, a step of 1
  // from 4 passes 5, wraps to 1 with a beep and stops at 2.
  const int count = program.store.profileCount;
  int l = line;
  for (int tries = 0; tries < count; ++tries) {
    l += step;
    if (l < 1 || l > count) {
      Sound(program.platform.speaker, tone::kChoiceWrap);
      l = l < 1 ? count : 1;
    }
    if (Shown(program, l)) return l;
  }
  return line;
}

void ShowChoiceRow(Vel72k& program, bool geometryMode, int line) {
  const ProfileLine& l = program.store.lines[line];
  program.kit.ClearRow(1, 1);
  const std::string mode = geometryMode ? "Geometry Mode      " : "Edit Mode      ";
  const std::string ask = "press <ENTER> to access line ";
  PrintInColour(program, 1, 1, colour::kCyan, mode);
  PrintInColour(program, 1, 1 + static_cast<int>(mode.size()), colour::kLightGrey, ask);
  // Columns count from 1: in edit mode the 15 characters of the mode and the 29 of the request put
  // the name in column 45.
  const int nameCol = 1 + static_cast<int>(mode.size() + ask.size());
  PrintInColour(program, 1, nameCol, colour::kYellow, l.lineName);
  PrintInColour(program, 1, nameCol + static_cast<int>(l.lineName.size()), colour::kLightGrey,
                std::string(" ") + l.component + "/" + l.mode + "/" + l.orientation);
}

// Which component of `line` is edited; 1 conductivity, 2 inphase.
int ChooseComponent(Vel72k& program, int line) {
  const char component = program.store.lines[line].component;
  if (component == 'Q') return curve_component::kConductivity;
  if (component == 'I') return curve_component::kInphase;
  const Components plotted = program.plot.plotComponents;
  if (plotted == Components::kConductivity) return curve_component::kConductivity;
  if (plotted == Components::kInphase) return curve_component::kInphase;
  program.kit.ClearRow(1, 1);
  PrintInColour(program, 1, 2, colour::kLightGrey,
                "Component to edit (C)onductivity or (I)nphase (default is C):");
  return program.kit.ReadAnswerKey() == 'I' ? curve_component::kInphase
                                            : curve_component::kConductivity;
}

// The line's panel entries as they were when editing started: a line moved
// between panels for comparison belongs to its own panel again.
class PanelEntries {
 public:
  PanelEntries(Vel72k& program, int line) : program_(program), line_(line) {
    // Entries are kept up to kMaxLines, not just to panelTotal, so the restore does not depend on
    // the panel count staying the same during the edit.
    for (int p = 0; p <= kMaxLines; ++p) saved_[p] = program.panels.panelLines[p][line];
  }
  // Entries of -1 and of 0 or more return unchanged, while other negative ones become 0: -2 gives
  // 0, -1 stays -1 and 3 stays 3.
  ~PanelEntries() {
    for (int p = 0; p <= kMaxLines; ++p)
      program_.panels.panelLines[p][line_] = saved_[p] < 0 && saved_[p] != -1 ? 0 : saved_[p];
  }
  PanelEntries(const PanelEntries&) = delete;
  PanelEntries& operator=(const PanelEntries&) = delete;

 private:
  Vel72k& program_;
  int line_;
  std::array<int8_t, kMaxLines + 1> saved_{};
};

void EditLine(Vel72k& program, const PlotGeometry& geometry, int line) {
  const int component = ChooseComponent(program, line);
  const int slot = SlotOfLine(program, line);
  // A line in no shown panel has no slot to be drawn in and is not edited.
  if (slot < 0) return;
  std::optional<int> second;
  std::optional<bool> spline;
  {
    // Declared before the edit, so it is destroyed after it. The block ends before the second slot
    // is looked up, which therefore sees the first line's panel entries restored.
    PanelEntries entries(program, line);
    CurveEdit edit(program, geometry, line, component, slot);
    edit.Run();
    second = edit.inphasePassLine();
    spline = edit.splineAnswer();
  }
  if (!second) return;
  const int secondSlot = SlotOfLine(program, *second);
  if (secondSlot < 0) return;
  PanelEntries entries(program, *second);
  // This pass reuses the spline answer of the first, or no spline if that question never came up,
  // and its Finish writes with Replace instead of asking for a name.
  CurveEdit pass(program, geometry, *second, curve_component::kInphase, secondSlot, true,
                 spline.value_or(false));
  pass.Run();
}

// Geometry mode for one chosen line: the marker adjustment when the line
// has markers and the user wants it, else the station edit.
void TreatGeometry(Vel72k& program, const PlotGeometry& geometry, int line, bool allLines) {
  // The marker question is for a single line only; with allLines the station edit starts at once.
  if (!allLines && program.store.lines[line].hasMarkers == 1) {
    program.kit.ClearRow(1, 1);
    PrintInColour(program, 1, 2, colour::kLightGrey,
                  "Auto adjust of fidiutial markers (Y)es/(N)o (default is N):");
    if (program.kit.ReadAnswerKey() == 'Y') {
      // The markers setting is changed in a copy, so the caller's geometry stays as it was for the
      // lines treated next.
      PlotGeometry withMarkers = geometry;
      withMarkers.markers = 1;
      return AdjustMarkers(program, line, withMarkers);
    }
  }
  StationEdit(program, line, allLines, geometry);
}

}  // namespace

int SlotOfLine(const Vel72k& program, int line) {
  int slot = 0;
  for (int p = 1; p <= program.panels.panelTotal; ++p) {
    bool anyShown = false;
    for (int l = 1; l <= program.store.profileCount; ++l)
      anyShown = anyShown || program.panels.panelLines[p][l] >= 1;
    // Panels without a shown line take no slot: if only panels 1 and 3 show lines, a line in panel
    // 3 gets slot 1.
    if (!anyShown) continue;
    if (program.panels.panelLines[p][line] >= 1) return slot;
    ++slot;
  }
  return -1;
}

bool ChooseLine(Vel72k& program, bool geometryMode, int& line, bool& allLines) {
  Screen& screen = program.platform.screen;
  const int h = screen.pixelHeight();
  // The point given lies at the lower right, which sends the box to the upper left. The box lasts
  // until this function returns.
  EditorBox box(screen, PlaceBoxAway(600, 0.8 * h, h));
  const BoxPlace& p = box.place();
  constexpr std::array<const char*, 5> kHints{"<Up> - toggle", "<Dn> - toggle", "<F1> - list  ",
                                              "<Esc>- exit  ", ""};
  PrintInColour(program, p.firstRow, p.firstCol, colour::kLightGrey, "   Options   ");
  for (int i = 0; i < 4; ++i)
    PrintInColour(program, p.firstRow + 2 + i, p.firstCol, colour::kLightGrey, kHints[i]);
  // Cleared at every call, so F2 holds for one treatment and must be pressed again for the next.
  allLines = false;
  for (;;) {
    ShowChoiceRow(program, geometryMode, line);
    const std::string key = program.platform.keyboard.read();
    if (IsEsc(key)) return false;
    if (IsEnter(key)) return true;
    switch (ScanCode(key)) {
      case scan::kUp:
        // The caller's line number moves with each arrow key, and stays moved even if Esc follows.
        line = NextShown(program, line, -1);
        break;
      case scan::kDown:
        line = NextShown(program, line, 1);
        break;
      case scan::kF1:
        LineOperation(program, LineOperationMode::kStatus);
        break;
      case scan::kF2:
        if (!geometryMode) break;
        allLines = true;
        return true;
      default:
        break;
    }
  }
}

void CurveEditor(Vel72k& program, bool geometryMode, const PlotGeometry& geometry) {
  int line = 0;
  // Lines count from 1, so 0 both keeps the search going and means that nothing was found.
  for (int l = 1; l <= program.store.profileCount && line == 0; ++l)
    if (Shown(program, l)) line = l;
  if (line == 0) {
    Sound(program.platform.speaker, tone::kNoCurve);
    ShowOnTopRow(program, "No curve to edit, any key to continue...");
    program.platform.keyboard.read();
    return;
  }
  bool allLines = false;
  // A store with one line skips the choice, and allLines then stays false.
  if (program.store.profileCount > 1 && !ChooseLine(program, geometryMode, line, allLines)) return;
  if (!geometryMode) return EditLine(program, geometry, line);
  for (;;) {
    TreatGeometry(program, geometry, line, allLines);
    if (program.store.profileCount <= 1) return;
    line = NextShown(program, line, 1);
    if (!ChooseLine(program, true, line, allLines)) return;
  }
}

}  // namespace vel
