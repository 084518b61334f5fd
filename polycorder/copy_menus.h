#pragma once
// The copy screens: the entry boxes, the fast and the slow menu with their
// items, and CopyFromPolycorder that runs them.

#include "polycorder/copy_state.h"

namespace vel {

/// The copy screens from the entry box to "Return to Main Menu" (result 1)
/// or "End Program" (2). The temporary files are gone afterwards.
void CopyFromPolycorder(Vel72k& program, OpResult& result);

/// The slow transfer (mode 2-2): a line for each "A" into the disk file,
/// then its conversion. A failure comes back for the failure window.
Status SlowTransfer(Vel72k& program, CopyState& state);

/// The port question of the copy and upload screens: "COM1" to "COM4"
/// (Enter or 1 the first), other keys refused with `refusal`.
/// `hint`, when given, stands on the row below.
std::string AskSerialPort(ConsoleKit& kit, Keyboard& keyboard, int row, SpeakerTone refusal,
                          const char* hint = nullptr);

}  // namespace vel
