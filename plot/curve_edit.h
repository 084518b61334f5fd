#pragma once
// One line's editing in the curve editor: the work copies of its stations,
// flags and edited component, the cursor cross walking its readings, the
// value and shift boxes, the tags with their spline, deletions and new
// segments, and the finishing steps that replace the line or save the
// result as a new one. Nothing reaches the store before the finish (a new
// segment and a split excepted, as the user sees them at once).

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/curve_walk.h"
#include "core/screen_block.h"
#include "plot/cubic_spline.h"
#include "plot/cursor_cross.h"
#include "plot/editor_box.h"
#include "shell/vel72k.h"

namespace vel {

/// How an editing ended.
enum class EditEnd {
  kDone,      // finished (replaced, saved, or left without writing)
  kNotShown,  // no reading of the line in the plotted range
};

class CurveEdit {
 public:
  /// `component` 1 conductivity, 2 inphase (curve_component); `slot` the
  /// line's panel slot. `secondPass`: the inphase of a line just saved,
  /// written back without a save question; `spline` the first pass's answer.
  CurveEdit(Vel72k& program, const PlotGeometry& geometry, int line, int component, int slot,
            bool secondPass = false, std::optional<bool> spline = std::nullopt);
  ~CurveEdit();
  CurveEdit(const CurveEdit&) = delete;
  CurveEdit& operator=(const CurveEdit&) = delete;

  /// Begin, then keys until the editing is finished.
  EditEnd Run();
  /// The cursor on the first reading in the plotted range and the curve
  /// drawn bright; false (after the message) when there is none.
  bool Begin();
  /// One key of the editing; false when it asks to finish (Esc).
  bool Key(const std::string& key);

  /// After a save as of a "B" line's conductivity: the new line, when the
  /// user asked to edit its inphase too, and the spline answer given.
  std::optional<int> inphasePassLine() const { return inphasePassLine_; }
  std::optional<bool> splineAnswer() const { return splineAnswer_; }

 private:
  enum class BoxKind { kNone, kValue, kShift };

  // ---- work copies ----
  void LoadWorkCopies();
  bool IsReading(int index) const;
  float StoredValue(int index) const;

  // ---- drawing ----
  CurveRequest Request(int colour, float from = 0, float to = 0) const;
  void DrawEdited(float from = 0, float to = 0);
  void WipeEdited(float from = 0, float to = 0);
  int EditColour() const;
  int CursorColour() const;
  long long XOf(int index) const;
  long long YOf(float value) const;
  void ShowCursor();
  void HideCursor();
  void DrawTagMark(int index, int colour);
  std::vector<int> TaggedIndices() const;
  void DrawMarkAt(long long x, long long y, int colour);
  void WipeMarks();
  void DrawMarks();
  void RepaintFrameSides();
  void ShowStatusRow();
  int Bottom() const;

  // ---- keys ----
  void Move(int readings);
  void StepValue(float delta);
  void Shift(float delta);
  void MoveToSlot(int delta);
  void Tag();
  void UntagAll();
  void Delete();
  void Home();
  void Help();
  void SetStep(int digit);
  void OpenBox(BoxKind kind);
  void CloseBox();
  void FillValueBox();
  void FillShiftBox();
  void MoveShiftBox();
  void NeighbourStations(float& from, float& to) const;

  // ---- finishing ----
  bool Finish();  // false: back to editing
  bool AskSpline(bool& apply);
  void ApplySpline();
  void Replace();
  bool SaveAs(const std::string& name, float from, float to);

  Vel72k& program_;
  PlotGeometry geometry_;
  int line_;
  int component_;
  int slot_;
  int startSlot_;
  bool secondPass_;
  std::optional<bool> spline_;
  std::optional<int> inphasePassLine_;
  std::optional<bool> splineAnswer_;

  std::vector<float> values_;    // by point number
  std::vector<float> stations_;  // by point number
  std::vector<int16_t> flags_;   // by point number
  int cursor_ = 0;
  int direction_ = 1;
  float step_ = 1;
  float shift_ = 0;
  std::vector<SplineNode> tags_;
  std::vector<int> tagIndices_;  // the first two tags' points, increasing

  std::vector<std::pair<long long, long long>> marks_;  // where tag marks stand
  CursorCross cursorCross_;
  std::unique_ptr<EditorBox> box_;
  BoxKind boxKind_ = BoxKind::kNone;
};

}  // namespace vel
