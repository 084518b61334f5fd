#pragma once
// Runs the GPS merge menu on the headless platform in a fresh folder, with
// the files of a merge written by the test, and reads back what it wrote.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gps/gps_merge_menu.h"
#include "shell/vel72k.h"
#include "tests/support/os_faults.h"
#include "tests/support/program_fixture.h"

namespace vel::testing {

class GpsMergeTest : public Vel72kFixture {
 protected:
  GpsMergeTest() {
    HeadlessConfig config;
    config.os = &os.calls();
    StartProgram(config);
  }

  /// A key script through the menu that keeps track of the highlight.
  class MenuScript {
   public:
    /// Moves the highlight to item `to`, starts it and gives the answers.
    MenuScript& Item(int to, const std::string& answers = "") {
      for (; at_ < to; ++at_) keys_ += "Down ";
      for (; at_ > to; --at_) keys_ += "Up ";
      keys_ += "Enter " + answers + " ";
      if (to == 11) at_ = 1;  // the menu is drawn afresh after a merge
      return *this;
    }
    /// Names the three files and the GPS format (a format note is passed
    /// with a key); `exists` answers the question about an output file
    /// already on the disk.
    MenuScript& Files(const std::string& output, const std::string& data, const std::string& gps,
                      char format, const std::string& exists = "") {
      Item(1, "\"" + output + "\" Enter " + exists);
      Item(2, "\"" + data + "\" Enter");
      Item(3, "\"" + gps + "\" Enter");
      const std::string key(1, format);
      return Item(5, key == "W" || key == "N" ? key + " Space" : key);
    }
    MenuScript& Keys(const std::string& keys) {
      keys_ += keys + " ";
      return *this;
    }
    const std::string& str() const { return keys_; }

   private:
    int at_ = 1;
    std::string keys_;
  };

  /// Runs the menu; true when it returned (false when the script ran out
  /// while it waited for a key).
  bool Run(const MenuScript& script) { return Run(script.str()); }
  bool Run(const std::string& keys) {
    return RunScript(keys, [&] { result = gpsMergeMenu(*program); });
  }

  /// Writes a file of CR LF lines.
  void WriteLines(const std::string& name, const std::vector<std::string>& lines) const {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    dir.write(name, text);
  }
  /// The lines of a file (without their ends).
  std::vector<std::string> ReadLines(const std::string& name) const;

  /// A time-stamped data file: its header, then the records given.
  void WriteDataFile(const std::string& name, const std::vector<std::string>& records) const {
    std::vector<std::string> lines{"GP72K V1.00 R72K " + name};
    lines.insert(lines.end(), records.begin(), records.end());
    WriteLines(name, lines);
  }
  /// A vertical, orientation 1 reading record at `station` stamped `stamp`.
  static std::string Reading(double station, double conductivity, double inphase,
                             const std::string& stamp, const std::string& tag = "SV10");
  /// An NMEA GGA sentence with its checksum at hhmmss.ss `time`.
  static std::string Gga(const std::string& time, const std::string& latitude,
                         const std::string& longitude, const std::string& talker = "GP");
  /// Fixes once a second from 12:00:00 to 12:00:10, moving 0.001 minutes of
  /// longitude a second.
  static std::vector<std::string> TenSecondsOfFixes() {
    std::vector<std::string> fixes;
    for (int s = 0; s <= 10; ++s) {
      char time[16], longitude[16];
      std::snprintf(time, sizeof time, "1200%02d.00", s);
      std::snprintf(longitude, sizeof longitude, "07530.%04d", 5000 + s * 10);
      fixes.push_back(Gga(time, "4530.1234", longitude));
    }
    return fixes;
  }

  /// The characters of `row` from `col` to the right frame, trailing blanks
  /// removed (CP437 codes).
  std::string Text(int row, int col) const {
    std::string text = ScreenCells(host->screen(), row, col, 78);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  /// True when none of the merge's intermediate files is left.
  bool NoIntermediateFiles() const {
    return !dir.exists("GPSDATA.GPS") && !dir.exists("TRDATA.GPS");
  }

  OsFaults os;
  OpResult result{};  // 0 until the menu returns
};

}  // namespace vel::testing
