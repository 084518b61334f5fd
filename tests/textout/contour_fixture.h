#pragma once
// Runs the contour file writer on the headless platform in a fresh folder,
// with a store built in the test through the store's own accessors.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/vel72k.h"
#include "tests/support/program_fixture.h"
#include "tests/support/store_lines.h"
#include "textout/contour_file_writer.h"

namespace vel::testing {

class ContourWriterTest : public Vel72kFixture {
 protected:
  ContourWriterTest() { StartProgram(); }

  /// Appends a line to the store as data entry does.
  void AddLine(const std::string& name, char mode, char orientation,
               const std::vector<DataPoint>& points) {
    const ProfileLine line{
        .lineName = name, .component = 'B', .mode = mode, .orientation = orientation};
    AppendLine(program->store, line, points, Tally::kExtentsAndComments);
  }

  /// A plain reading.
  static DataPoint At(float station, float conductivity, float inphase, float time = 0) {
    return {station, conductivity, inphase, time, point_flag::kPlain};
  }

  /// A key script through the menu that keeps track of the highlight.
  class MenuScript {
   public:
    /// Moves the highlight to item `to`, starts it and gives the answers.
    MenuScript& Item(int to, const std::string& answers = "") {
      for (; at_ < to; ++at_) keys_ += "Down ";
      for (; at_ > to; --at_) keys_ += "Up ";
      keys_ += "Enter " + answers + " ";
      if (to == 7) at_ = 1;  // the menu is drawn again after a file
      return *this;
    }
    const std::string& str() const { return keys_; }

   private:
    int at_ = 1;
    std::string keys_;
  };

  /// Runs the writer with the keys; true when it returned (false when the
  /// script ran out while it waited for a key).
  bool Run(const MenuScript& script) { return Run(script.str()); }
  bool Run(const std::string& keys) {
    return RunScript(keys, [&] { ContourFileWriter(*program, result); });
  }

  /// The characters of `row` from `col` to the right frame (or `width` of
  /// them), trailing blanks removed (CP437 codes).
  std::string Text(int row, int col, int width = 0) const {
    std::string text = ScreenCells(host->screen(), row, col, width > 0 ? col + width - 1 : 78);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  OpResult result{};  // 0 until the run sets it
};

}  // namespace vel::testing
