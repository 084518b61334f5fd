// The message a batch session takes from the screen where the menus' code
// waits for a key: the window's text as one line, without what asks for
// the key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/batch_session.h"

namespace vel::cli {
namespace {

TEST(BatchSessionTest, TheMessageOnScreenLeavesOutTheAskForAKey) {
  struct Case {
    std::vector<std::string> rows;
    const char* message;
  };
  const Case kCases[] = {
      {{"Check file ERROR.LST for more information", "press any key to continue"},
       "Check file ERROR.LST for more information"},
      {{"!!! Range of Length is 0, program sets range Min, Min+1", " press any key to continue "},
       "!!! Range of Length is 0, program sets range Min, Min+1"},
      {{"Can't be width 0, press any key to continue..."}, "Can't be width 0"},
      {{"No data to plot, number of panels is 0", "any key to continue..."},
       "No data to plot, number of panels is 0"},
      {{"Press any key to continue"}, "the file could not be loaded"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.message);
    BatchSession session;
    ConsoleKit& kit = session.program().kit;
    kit.SetTextColour(colour::kLightGrey, colour::kRed);
    for (size_t i = 0; i < c.rows.size(); ++i) kit.ShowCentred(c.rows[i], 12 + static_cast<int>(i));
    EXPECT_EQ(session.MessageOnScreen(), c.message);
  }
}

}  // namespace
}  // namespace vel::cli
