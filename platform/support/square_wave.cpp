/*
 * Appends a tone or silence as 16-bit samples, with the caller holding `phase` so that consecutive
 * tones continue the wave without a jump.
 */
#include "platform/support/square_wave.h"

#include <cmath>

namespace vel {

void AppendSquareWave(std::vector<int16_t>& out, double hz, double ms, int sampleRate,
                      int16_t amplitude, double& phase) {
  const auto count = static_cast<size_t>(std::llround(ms * sampleRate / 1000.0));
  const bool audible = hz >= 37 && hz <= 20000;  // the classic SOUND range, up to hearing
  out.reserve(out.size() + count);
  for (size_t i = 0; i < count; ++i) {
    if (!audible) {
      out.push_back(0);
      continue;
    }
    out.push_back(phase < 0.5 ? amplitude : int16_t(-amplitude));
    phase += hz / sampleRate;
    // Keeps the phase, counted in cycles, from 0 to below 1.
    phase -= std::floor(phase);
  }
}

}  // namespace vel
