#include "plot/function_key_line.h"

#include <array>
#include <string>
#include <utility>

namespace vel {
namespace {

constexpr int kKeyColour = colour::kRed;
constexpr int kWordColour = colour::kWhite;
// Foreground only, and only on a colour display above CGA.
constexpr int kForegroundOnly = 99;

constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kKeys{{
    {"F1", "Modify "},
    {"F2", "Param "},
    {"F3", "Edit "},
    {"F4", "Geom "},
    {"F5", "Status "},
    {"F6", "Select "},
    {"F7", "Merge "},
    {"F8", "Plot "},
    {"F9", "Save "},
    {"F10", "Exit"},
}};

void BlankTopRow(Screen& screen) {
  screen.locate(1, 1);
  screen.print(std::string(79, ' '));
  screen.locate(1, 1);
}

}  // namespace

void ShowFunctionKeyLine(Vel72k& program) {
  Screen& screen = program.platform.screen;
  BlankTopRow(screen);
  for (const auto& [key, word] : kKeys) {
    program.kit.SetTextColour(kKeyColour, kForegroundOnly);
    screen.print(key);
    program.kit.SetTextColour(kWordColour, kForegroundOnly);
    screen.print(word);
  }
}

void ShowOnTopRow(Vel72k& program, std::string_view text) {
  Screen& screen = program.platform.screen;
  BlankTopRow(screen);
  screen.print(text);
}

}  // namespace vel
