#pragma once
// The upload of the Polycorder's own files (its format file and its logging
// program) and the line test with the Polycorder's terminal mode.

#include <string>

#include "shell/vel72k.h"

namespace vel {

/// "Load Polycorder from PC": files sent line by line, each line asked for
/// by the Polycorder's CR, until the line "#". `model` is set to 600.
void UploadToPolycorder(Vel72k& program, int& model);

/// The text shown beside the counter: "of 2319" for TR72KRT (and an empty
/// name), "of 33" for FORM72K.600, 7 blanks for any other file.
std::string UploadLineCountText(const std::string& upperName);

/// "Polycorder Communication Test": typed text must appear on the other
/// side, in either direction, until Esc.
void PolycorderCommTest(Vel72k& program);

/// The port settings of a Polycorder model: 516 at 1200 baud with 7 data
/// bits, any other at 9600 with 8.
std::string CommTestSettings(int model);

}  // namespace vel
