#pragma once
// A small plot for tests of the HPGL stream: a store with the lines a test
// adds (each in a panel of its own), the screen plot's settings and the
// hardcopy settings, written to an output that records the lines.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "hardcopy/hpgl_plot.h"
#include "tests/support/store_lines.h"

namespace vel::testing {

/// Records the command lines; can fail at a given line and answer the
/// buffer query from a list.
class RecordingOutput final : public HpglOutput {
 public:
  Status writeLine(std::string_view line) override {
    if (++written == failAtLine) return Status::Fail(failCode);
    lines.emplace_back(line);
    return Status::Ok();
  }
  Result<int> askFreeBuffer() override {
    ++queries;
    queriedBeforeLine.push_back(static_cast<int>(lines.size()));
    if (answers.empty()) return Status::Fail(err::kDeviceTimeout);
    const int free = answers.front();
    if (answers.size() > 1) answers.pop_front();
    return free;
  }
  Status close() override { return Status::Ok(); }

  std::vector<std::string> lines;
  std::deque<int> answers{kPlotterBufferNeeded};
  std::vector<int> queriedBeforeLine;
  int queries = 0;
  int written = 0;
  int failAtLine = 0;  // 0: never
  int failCode = err::kDeviceTimeout;
};

/// Points of a line: stations from `from` by `step`, values from `value`.
inline std::vector<DataPoint> Readings(int count, float from, float step,
                                       const std::function<float(int)>& value) {
  std::vector<DataPoint> points;
  for (int i = 0; i < count; ++i) {
    DataPoint p;
    p.station = from + step * static_cast<float>(i);
    p.conductivity = value(i);
    p.inphase = value(i) / 10;
    points.push_back(p);
  }
  return points;
}

class HpglPlotTest : public ::testing::Test {
 protected:
  HpglPlotTest() {
    plot.lengthMin = 0;
    plot.lengthMax = 100;
    plot.condMin = 0;
    plot.condMax = 50;
    plot.inphaseMin = -5;
    plot.inphaseMax = 5;
    plot.lengthTicSmall = 10;
    plot.lengthTicLarge = 50;
    plot.condTicSmall = 5;
    plot.condTicLarge = 10;
    plot.inphaseTicSmall = 1;
    plot.inphaseTicLarge = 5;
    plot.plotComponents = Components::kConductivity;
    settings = PlotterSettings::Fresh(PlotterKind::kPlotter, 1);
    settings.lengthAxisLevel = 0;
  }

  /// Adds a line in a new panel of its own; its number.
  int AddLine(const std::string& name, const std::vector<DataPoint>& points, char component = 'Q',
              char mode = 'V', char orientation = '1') {
    ProfileLine line;
    line.lineName = name;
    line.component = component;
    line.mode = mode;
    line.orientation = orientation;
    const int number = AppendLine(store, line, points, Tally::kExtentsAndComments);
    ++panels.panelTotal;
    panels.panelCount = panels.panelTotal;
    panels.panelLines[panels.panelTotal][number] = 1;
    return number;
  }

  /// Writes the plot; the lines written.
  std::vector<std::string> Stream(
      bool laserJet = false, std::function<bool()> escape = [] { return false; }) {
    HpglWriter writer(out, settings.handshaking == "S", std::move(escape));
    const HpglPlotInput input{store, plot, panels, gapMode, settings, laserJet};
    WriteHpglPlot(input, writer, [this] { ++noRoom; });
    failure = writer.failure();
    return out.lines;
  }

  /// The whole stream as one text, lines ended by CR LF.
  std::string StreamText(bool laserJet = false) {
    std::string text;
    for (const std::string& line : Stream(laserJet)) text += line + "\r\n";
    return text;
  }

  ProfileStore store;
  ScreenPlotSettings plot;
  PanelLayout panels;
  PlotterSettings settings;
  int gapMode = 2;
  RecordingOutput out;
  Status failure;
  int noRoom = 0;
};

/// The label texts of a stream's LB items, in order.
inline std::vector<std::string> LabelsOf(const std::vector<std::string>& lines) {
  std::vector<std::string> labels;
  for (const std::string& line : lines) {
    size_t at = 0;
    while ((at = line.find(";LB", at)) != std::string::npos) {
      const size_t end = line.find('\x03', at);
      labels.push_back(line.substr(at + 3, end - at - 3));
      at = end;
    }
  }
  return labels;
}

/// How many lines contain `text`.
inline int LinesWith(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (const std::string& line : lines) n += line.find(text) != std::string::npos ? 1 : 0;
  return n;
}

}  // namespace vel::testing
