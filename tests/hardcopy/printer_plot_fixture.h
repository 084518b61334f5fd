#pragma once
// A store, plot settings and panel layout for printer-plot tests, filled
// line by line, and the stream of the print run over them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/plot_settings.h"
#include "core/profile_store.h"
#include "hardcopy/printer_plot_settings.h"
#include "hardcopy/printer_plot_stream.h"
#include "tests/support/store_lines.h"

namespace vel::testing {

inline DataPoint Point(float station, float conductivity, float inphase = 0,
                       int16_t flags = point_flag::kPlain) {
  return {station, conductivity, inphase, 0, flags};
}

/// Stations first..last every step with the value of `value(station)`.
template <class F>
std::vector<DataPoint> Readings(float first, float last, float step, F value) {
  std::vector<DataPoint> points;
  for (float station = first; station <= last + step / 2; station += step)
    points.push_back(Point(station, value(station), value(station) / 2));
  return points;
}

class PrinterPlotData {
 public:
  PrinterPlotData() { settings = MissingPrinterPlotSettings(1); }

  /// Appends a line that is a member of `panel`; its number.
  int AddLine(int panel, const std::string& name, const std::vector<DataPoint>& points,
              char mode = 'V', char component = 'B', char orientation = '1') {
    const ProfileLine line{
        .lineName = name, .component = component, .mode = mode, .orientation = orientation};
    const int number = AppendLine(store, line, points, Tally::kExtentsAndComments);
    panels.panelLines[static_cast<size_t>(panel)][static_cast<size_t>(number)] = 1;
    panels.panelTotal = std::max<int16_t>(panels.panelTotal, static_cast<int16_t>(panel));
    panels.panelCount = panels.panelTotal;
    return number;
  }

  std::string Stream() {
    StringSink sink;
    EXPECT_TRUE(WriteDotMatrixPlot({store, plot, panels}, settings, sink).ok());
    return sink.bytes();
  }

  ProfileStore store;
  ScreenPlotSettings plot;
  PanelLayout panels;
  PrinterPlotSettings settings;
};

}  // namespace vel::testing
