#pragma once
// A headless platform, a console kit and a profile store with its scratch
// file in a fresh folder, for running the data file reader and writer.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "core/console_kit.h"
#include "core/data_file_reader.h"
#include "core/profile_store.h"
#include "tests/support/program_fixture.h"

namespace vel::testing {

/// A reading record: tag, mode, orientation and marker digit, then the three
/// values in 10 columns each.
inline std::string Reading(const char* head, double station, double cond, double inphase,
                           const char* tail = "") {
  char text[128];
  std::snprintf(text, sizeof text, "%-4.4s%10.3f%10.3f%10.3f%s\r\n", head, station, cond, inphase,
                tail);
  return text;
}

/// A header and the given lines.
inline std::string DataFile(const std::string& body, const char* word = "TR72K") {
  return std::string(word) + " V1.00 R72K TEST.K72\r\n" + body;
}

/// An "L" record of the logger's layout and its time record.
inline std::string LineStart(const std::string& name, const char* kind = "BV1",
                             char direction = 'N') {
  std::string name8 = (name + "        ").substr(0, 8);
  return "L   " + name8 + " " + kind + "  " + direction + " N0.0\r\nT   12-21-1994 14:30:05\r\n";
}

class DataFileTest : public HostFixture {
 protected:
  void SetUp() override {
    StartHost();
    kit = std::make_unique<ConsoleKit>(host->platform(), display);
    ASSERT_TRUE(store.OpenScratch(dir.str()).ok());
  }
  void TearDown() override { store.CloseAndDeleteScratch(); }

  DataFileReader Reader() {
    return DataFileReader{store, *kit, host->platform().files, mercury, display.screenMode};
  }

  /// Runs the check and the reader on `contents` with no key queued: a
  /// message window stops the run there (messageShown then), so its text
  /// stays on the screen.
  std::optional<ReaderOutcome> Load(const std::string& contents, const LineRequest& request,
                                    const std::string& keys = "") {
    dir.write(kFile, contents);
    DataFileReader reader = Reader();
    ReaderOutcome outcome;
    messageShown = !RunScript(keys, [&] {
      outcome = CheckDataFile(reader, kFile);
      if (outcome.next == NextQuestion::kLineName)
        outcome = ReadProfileLines(reader, kFile, request);
    });
    if (messageShown) return std::nullopt;
    return outcome;
  }

  static LineRequest All(char mode = 'V', char orientation = '1') {
    return {true, "", mode, orientation};
  }
  static LineRequest Named(const std::string& name, char mode = 'V', char orientation = '1') {
    return {false, name, mode, orientation};
  }

  DataPoint Point(int index) const {
    DataPoint point;
    EXPECT_TRUE(store.FetchPoint(index, point).ok());
    return point;
  }

  static constexpr const char* kFile = "TEST.K72";
  DisplaySettings display;
  char mercury = 'Y';
  std::unique_ptr<ConsoleKit> kit;
  ProfileStore store;
  bool messageShown = false;
};

}  // namespace vel::testing
