#pragma once
// The list of video choices both programs' video setup screens run.

#include "core/console_kit.h"

namespace vel {

/// Lists the seven choices in 1 on 7 inside the setup box (rows 14-20),
/// highlights the first and runs the menu; the chosen item (1-7).
int ChooseVideoChoice(ConsoleKit& kit);

}  // namespace vel
