#pragma once
// The classic music-macro notation of PLAY as a list of sounds: T tempo,
// O octave (0-6, middle C starts octave 3), L default length, N note number
// (0 = rest), notes A-G with # or + (sharp) and - (flat) and an optional
// length, P pauses, > and < octave steps, dots (each adds half of the last
// added part), and MN/ML/MS (7/8, all, 3/4 of a note sounds; the rest is
// silent). MF/MB and anything unknown are skipped.

#include <string_view>
#include <vector>

namespace vel {

struct Sound {
  double hz = 0;  // 0 is silence
  double ms = 0;
  bool operator==(const Sound&) const = default;
};

std::vector<Sound> ParseMusicMacro(std::string_view mml);

}  // namespace vel
