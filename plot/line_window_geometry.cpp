#include "plot/line_window_geometry.h"

#include <algorithm>

namespace vel {

LineWindowGeometry WindowFor(int textRows, int lineCount) {
  const int fit = std::max(1, textRows - 5);  // rows below the titles, one kept free
  const int count = std::max(0, lineCount);
  LineWindowGeometry g;
  if (count <= fit) {
    g.columns = 1;
    g.firstColumn = 50;
    g.rowsPerColumn = count;
  } else if ((count + 1) / 2 <= fit) {
    g.columns = 2;
    g.firstColumn = 20;
    g.rowsPerColumn = (count + 1) / 2;
  } else {
    g.columns = 3;
    g.firstColumn = 4;
    g.rowsPerColumn = std::min((count + 2) / 3, fit);
  }
  // An empty window still has one row, so the cursor has a place.
  g.rowsPerColumn = std::max(g.rowsPerColumn, 1);
  g.lineCount = std::min(count, g.columns * g.rowsPerColumn);
  return g;
}

}  // namespace vel
