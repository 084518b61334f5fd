#pragma once
// A processing program on the headless platform in a fresh folder, with
// profile lines stored directly, for running the data listing.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "shell/vel72k.h"
#include "tests/support/program_fixture.h"
#include "tests/support/store_lines.h"
#include "textout/data_listing.h"

namespace vel::testing {

class ListingTest : public Vel72kFixture {
 protected:
  void Start(std::array<std::string, 2> lpt = {}) {
    HeadlessConfig config;
    config.lpt = std::move(lpt);
    StartProgram(config);
    program->store.operatorText = "J. Smith";
  }

  /// Appends a line of `component` with the points; returns its number.
  int AddLine(const std::string& name, char component, const std::vector<DataPoint>& points) {
    if (!host) Start();
    const ProfileLine line{.lineName = name,
                           .component = component,
                           .mode = 'V',
                           .orientation = '1',
                           .directionCode = 0,
                           .surveyDate = {12, 5, 1996},
                           .surveyTime = {1430, 5}};
    return AppendLine(program->store, line, points, Tally::kNothingElse);
  }

  static std::vector<DataPoint> Readings(int count) {
    std::vector<DataPoint> points;
    for (int i = 0; i < count; ++i)
      points.push_back({static_cast<float>(i * 10), 20.5f + i, 1.25f, 0, 0});
    return points;
  }

  /// Runs the listing with the keys; false when the keys ran out while it
  /// waited (the screen then shows where it stopped).
  bool List(int mode, const std::string& keys) {
    if (!host) Start();
    return RunScript(keys, [&] { DataListing(*program, mode); });
  }

  bool ScreenShows(const std::string& text) const { return ScreenHas(text); }
};

}  // namespace vel::testing
