/*
 * Draws one printer-plot panel as bands of dot rows and encodes each band as bytes for the
 * printer. PrepareDotPlotLayout fills the layout in order of need: geometry first, then the labels
 * and tics computed from it. BuildBand wraps the caller's band in a BandPen and runs the drawing
 * routines over it. These work in rows of the whole panel and leave it to the pen to drop what
 * lies outside the band. AppendBandLine then turns the finished band into one output line.
 */
#include "hardcopy/printer_plot_bands.h"

#include <algorithm>
#include <functional>

#include "hardcopy/dot_matrix_font.h"

namespace vel {
namespace {

// More tics than the paper has columns draw nothing new.
constexpr int kMaxTics = 4000;

// A band of rows top to top + 7 and the rule to set a dot by panel row.
class BandPen {
 public:
  BandPen(DotBand& band, int top) : band_(band), top_(top) {}
  bool HasRow(int row) const { return row >= top_ && row < top_ + kBandPins; }
  bool Overlaps(int first, int last) const { return last >= top_ && first < top_ + kBandPins; }
  void Dot(int row, int column) {
    // Rows inside a band count from 1: with top 9, panel row 9 is row 1 of the band and row 16 is
    // row 8.
    if (HasRow(row)) band_.SetDot(row - top_ + 1, column);
  }
  void Span(int row, int firstColumn, int lastColumn) {
    if (!HasRow(row)) return;
    for (int c = std::max(firstColumn, 0); c <= std::min(lastColumn, band_.columns() - 1); ++c)
      band_.SetDot(row - top_ + 1, c);
  }
  void Column(int column, int firstRow, int lastRow) {
    for (int row = std::max(firstRow, top_); row <= std::min(lastRow, top_ + 7); ++row)
      Dot(row, column);
  }
  void Text(int topRow, int column, const std::string& text) {
    DrawDotTextInBand(band_, top_, topRow, column, text);
  }
  int top() const { return top_; }
  DotBand& band() { return band_; }

 private:
  DotBand& band_;
  int top_;
};

DotTics TicsOf(float small, float large, float maximum, float minimum,
               const std::function<int(float)>& position) {
  DotTics tics;
  for (float v : TicValues(small, maximum, minimum, kMaxTics)) tics.small.push_back(position(v));
  for (float v : TicValues(large, maximum, minimum, kMaxTics)) tics.large.push_back(position(v));
  return tics;
}

// Needs g and labelsPosition already set. A component that is not plotted keeps empty label and
// tic lists, so the drawing loops do nothing for it.
void PlaceVerticalAxes(DotPlotLayout& layout, const ScreenPlotSettings& plot) {
  DotPlotGeometry& g = layout.g;
  if (g.conductivity) {
    layout.condLabels =
        placeVerticalLabels(plot.condTicLarge, plot.condMax, plot.condMin, g.sC,
                            layout.labelsPosition, g.bottomRow, g.axisRow, g.panelRows);
    layout.condTics =
        TicsOf(plot.condTicSmall, plot.condTicLarge, plot.condMax, plot.condMin,
               [&](float v) { return DotPlotGeometry::RowOf(v, plot.condMax, g.sC); });
  }
  if (g.inphase) {
    layout.inphaseLabels =
        placeVerticalLabels(plot.inphaseTicLarge, plot.inphaseMax, plot.inphaseMin, g.sI,
                            layout.labelsPosition, g.bottomRow, g.axisRow, g.panelRows);
    layout.inphaseTics =
        TicsOf(plot.inphaseTicSmall, plot.inphaseTicLarge, plot.inphaseMax, plot.inphaseMin,
               [&](float v) { return DotPlotGeometry::RowOf(v, plot.inphaseMax, g.sI); });
  }
}

void DrawCurves(const DotPlotLayout& layout, const DotPanelContent& panel, BandPen& pen) {
  const DotPlotGeometry& g = layout.g;
  for (const CurveSlot& slot : panel.slots) {
    // Slot values are distances below the component maximum, and the scale becomes dots per unit
    // at 72 rows to the inch. With sC 0.02 a value of 50 gives 50 * 1.44 = 72, so row 73; a value
    // of 0 gives row 1.
    const float scale = (slot.conductivity ? g.sC : g.sI) * 72.0f;
    // An empty slot gives -1 here and draws nothing.
    const int last = std::min(g.right - 1, static_cast<int>(slot.columns.size()) - 1);
    for (int c = std::max(g.left + 1, 0); c <= last; ++c) {
      const float value = slot.columns[static_cast<size_t>(c)];
      if (value != kNoCurveValue) pen.Dot(DotPosition(value * scale) + 1, c);
    }
  }
}

// A mark is an arrow pointing down at the axis: a stem of six rows, with side dots two columns out
// at axis - 7 and one column out at axis - 6.
void DrawCommentMarks(const DotPlotLayout& layout, const DotPanelContent& panel, BandPen& pen) {
  const int axis = layout.g.axisRow;
  if (!layout.commentMarks || !pen.Overlaps(axis - 10, axis - 5)) return;
  for (int c : panel.comments) {
    if (c <= layout.g.left || c >= layout.g.right) continue;
    pen.Column(c, axis - 10, axis - 5);
    pen.Dot(axis - 7, c - 2), pen.Dot(axis - 7, c + 2);
    pen.Dot(axis - 6, c - 1), pen.Dot(axis - 6, c + 1);
  }
}

void DrawFrameAndAxis(const DotPlotLayout& layout, BandPen& pen) {
  const DotPlotGeometry& g = layout.g;
  // Grid settings 'V' and 'B' draw the top and bottom rows even with the box off. The side edges
  // do not depend on the box setting; BuildBand draws them in either case.
  if (layout.box || layout.gridLines == 'V' || layout.gridLines == 'B') {
    pen.Span(1, g.left + 1, g.right - 1);
    pen.Span(g.bottomRow, g.left + 1, g.right - 1);
  }
  pen.Span(g.axisRow, g.left + 1, g.right - 1);
  const bool grid = layout.gridLines == 'V' || layout.gridLines == 'B';
  for (int c : layout.lengthTics.small) pen.Column(c, g.axisRow - 2, g.axisRow - 1);
  for (int c : layout.lengthTics.large)
    grid ? pen.Column(c, 1, g.bottomRow) : pen.Column(c, g.axisRow - 3, g.axisRow - 1);
}

// A band that ends at or above bottomRow gets both edges at full height; one that reaches past it
// gets them only down to that row. With bottomRow 73 the band at 65 ends at 72 and is filled,
// while the band at 73 gets a single dot on each edge.
void DrawSideEdges(const DotPlotGeometry& g, BandPen& pen) {
  if (pen.top() + kBandPins - 1 <= g.bottomRow) {
    pen.band().FillColumn(g.left);
    pen.band().FillColumn(g.right);
    return;
  }
  pen.Column(g.left, pen.top(), g.bottomRow);
  pen.band().CopyColumn(g.left, g.right);
}

// The tics of one vertical axis on the chosen edges.
void DrawVerticalTics(const DotPlotLayout& layout, const DotTics& tics, bool atLeft, bool atRight,
                      BandPen& pen) {
  const DotPlotGeometry& g = layout.g;
  const bool grid = layout.gridLines == 'H' || layout.gridLines == 'B';
  for (int row : tics.small) {
    if (atLeft) pen.Span(row, g.left + 1, g.left + 2);
    if (atRight) pen.Span(row, g.right - 2, g.right - 1);
  }
  for (int row : tics.large) {
    if (atLeft)
      grid ? pen.Span(row, g.left + 1, g.right - 1) : pen.Span(row, g.left + 1, g.left + 4);
    // With a grid the left tic already runs across the full width. When only the right edge is
    // asked for, the tics stay short even with a grid, so with both components the grid lines
    // follow conductivity alone.
    if (atRight && !(atLeft && grid)) pen.Span(row, g.right - 4, g.right - 1);
  }
}

void DrawAllVerticalTics(const DotPlotLayout& layout, BandPen& pen) {
  switch (layout.components) {
    case Components::kConductivity:
      DrawVerticalTics(layout, layout.condTics, true, true, pen);
      break;
    case Components::kInphase:
      DrawVerticalTics(layout, layout.inphaseTics, true, true, pen);
      break;
    case Components::kBoth:
      DrawVerticalTics(layout, layout.condTics, true, false, pen);
      DrawVerticalTics(layout, layout.inphaseTics, false, true, pen);
      break;
  }
}

int TextWidth(const std::string& text) {
  return kDotCellColumns * static_cast<int>(text.size());
}

void DrawLabels(const DotPlotLayout& layout, BandPen& pen) {
  const DotPlotGeometry& g = layout.g;
  for (const DotLabel& label : layout.horizontalLabels)
    pen.Text(layout.labelRow, label.position, label.text);
  // 'O' and 'V' put the labels of the vertical axes outside the frame. There a left label is
  // shifted by its width so that it ends just before the frame; inside, it is the right label that
  // needs its width.
  const bool outside = layout.labelsPosition == 'O' || layout.labelsPosition == 'V';
  auto atLeft = [&](const DotLabel& l) {
    pen.Text(l.position, outside ? g.left - TextWidth(l.text) - 2 : g.left + 5, l.text);
  };
  auto atRight = [&](const DotLabel& l) {
    pen.Text(l.position, outside ? g.right + 5 : g.right - TextWidth(l.text) - 2, l.text);
  };
  for (const DotLabel& label : layout.condLabels) atLeft(label);
  for (const DotLabel& label : layout.inphaseLabels)
    layout.components == Components::kInphase ? atLeft(label) : atRight(label);
}

void DrawUnits(const DotPlotLayout& layout, BandPen& pen) {
  const DotPlotGeometry& g = layout.g;
  pen.Text(1, g.left + 5, layout.components == Components::kInphase ? "ppt" : "mS/m");
  if (layout.components == Components::kBoth) pen.Text(1, g.right - 22, "ppt");
  // "None" is the text AxisUnitOfKey in the dialogues gives for no unit.
  if (layout.axisUnit != "None")
    pen.Text(g.axisRow - 9, g.right - TextWidth(layout.axisUnit) - 4, layout.axisUnit);
}

}  // namespace

DotPlotLayout PrepareDotPlotLayout(const PrinterPlotSettings& s, const ScreenPlotSettings& plot) {
  DotPlotLayout layout;
  layout.g = ComputeDotPlotGeometry(s, plot);
  layout.labelsPosition = PrinterPlotSettings::LetterOf(s.labelsPosition);
  layout.gridLines = plot.gridLines;
  layout.components = plot.plotComponents;
  layout.box = s.panelBox == "Y";
  layout.commentMarks = s.commentMarks == "Y";
  layout.axisUnit = s.axisUnit;
  layout.labelRow = HorizontalLabelRow(layout.labelsPosition, layout.g.axisRow);
  layout.horizontalLabels = HorizontalLabels(plot, layout.labelsPosition, layout.g);
  const DotPlotGeometry& g = layout.g;
  layout.lengthTics =
      TicsOf(plot.lengthTicSmall, plot.lengthTicLarge, plot.lengthMax, plot.lengthMin,
             [&](float v) { return g.ColumnOf(v, plot.lengthMin); });
  PlaceVerticalAxes(layout, plot);
  return layout;
}

// Nothing here clears `band`, so it has to come in blank or old dots remain.
void BuildBand(const DotPlotLayout& layout, const DotPanelContent& panel, int bandTop,
               DotBand& band) {
  BandPen pen(band, bandTop);
  DrawCurves(layout, panel, pen);
  DrawCommentMarks(layout, panel, pen);
  DrawFrameAndAxis(layout, pen);
  DrawSideEdges(layout.g, pen);
  DrawAllVerticalTics(layout, pen);
  DrawLabels(layout, pen);
  DrawUnits(layout, pen);
}

void AppendBandLine(const DotBand& band, int lineLength, std::string& out) {
  // ByteAt is read from 1 to count, so count must stay below columns().
  const int count = std::clamp(lineLength, 0, band.columns() - 1);
  out += '\x1b';
  out += 'L';
  // The count goes out low byte first: 960 columns are sent as 192 and 3, since 3 * 256 + 192 =
  // 960.
  out += static_cast<char>(count % 256);
  out += static_cast<char>(count / 256);
  for (int c = 1; c <= count; ++c) {
    const uint8_t byte = band.ByteAt(c);
    // 15 has the bits of 13 and one more, so the substitute adds a dot and loses none.
    out += static_cast<char>(byte == 13 ? 15 : byte);
  }
  out += "\r\n";
}

}  // namespace vel
