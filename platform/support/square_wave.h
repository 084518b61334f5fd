#pragma once
#include <cstdint>
#include <vector>

namespace vel {

/// Samples of a square wave of `hz` lasting `ms` (silence when hz is 0 or
/// outside what a speaker can play), appended to `out`. `phase` carries the
/// wave's position from one tone to the next so joined tones do not click.
void AppendSquareWave(std::vector<int16_t>& out, double hz, double ms, int sampleRate,
                      int16_t amplitude, double& phase);

}  // namespace vel
