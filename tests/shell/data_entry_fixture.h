#pragma once
// The data entry dialogue's test fixture: the program at the main menu,
// entered with "Enter", and the data files the cases load.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "shell/shell_actions.h"
#include "tests/shell/program_fixture.h"

namespace vel::testing {

// A small data file in the logger's layout: two lines, both modes.
inline std::string TwoLineFile() {
  return "TR72K V1.00 R72K SURVEY.K72\r\n"
         "L   L1       BB1  N Y.5\r\n"
         "T   10-14-1996 09:12:00\r\n"
         "SV10     0.000    12.000     1.500\r\n"
         "RH10     0.000    15.000     2.500\r\n"
         "SV10     5.000    13.000     1.600\r\n"
         "RH10     5.000    16.000     2.600\r\n"
         "L   L2       BB1  S Y.5\r\n"
         "T   10-14-1996 09:30:00\r\n"
         "SV10    10.000    14.000     1.700\r\n"
         "RH10    10.000    17.000     2.700\r\n";
}

// A file of `lines` one-reading lines named LINE001, LINE002, ...
inline std::string ManyLinesFile(int lines) {
  std::string text = "TR72K V1.00 R72K MANY.K72\r\n";
  for (int i = 1; i <= lines; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "LINE%03d", i);
    text += std::string("L   ") + name + "  QV1  N Y.5\r\n";
    text += "T   10-14-1996 09:12:00\r\n";
    text += "SV10     0.000    12.000     1.500\r\n";
  }
  return text;
}

class EnterDataFilesTest : public ProgramTest {
 protected:
  bool RunEntry(const std::string& keys) { return Run("Enter " + keys, ShellMenuActions()); }
  std::string screen() const { return host->screen().snapshotText(); }
  /// A fresh program whose current folder is `folder`.
  void StartIn(const std::string& folder) {
    HeadlessConfig config;
    config.directory = folder;
    StartProgram(config);
  }
};

}  // namespace vel::testing
