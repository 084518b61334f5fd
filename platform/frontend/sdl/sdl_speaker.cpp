#include "platform/frontend/sdl/sdl_speaker.h"

#include <SDL.h>

#include "platform/support/music_macro.h"
#include "platform/support/square_wave.h"

namespace vel {
namespace {

constexpr int16_t kAmplitude = 4000;  // a square wave is loud; keep it modest
constexpr uint32_t kMaxQueuedMs = 10000;

}  // namespace

SdlSpeaker::SdlSpeaker(bool sound) {
  if (!sound || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = sampleRate_;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  sampleRate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
}

SdlSpeaker::~SdlSpeaker() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::tone(double hz, double ticks) {
  if (device_ == 0 || ticks <= 0) return;
  std::vector<int16_t> samples;
  AppendSquareWave(samples, hz, ticks * 1000.0 / kTicksPerSecond, sampleRate_, kAmplitude, phase_);
  queue(samples);
}

void SdlSpeaker::play(std::string_view mml) {
  if (device_ == 0) return;
  std::vector<int16_t> samples;
  for (const Sound& s : ParseMusicMacro(mml)) {
    AppendSquareWave(samples, s.hz, s.ms, sampleRate_, kAmplitude, phase_);
  }
  queue(samples);
}

void SdlSpeaker::queue(const std::vector<int16_t>& samples) {
  // A loop that beeps faster than the tones last must not pile up minutes
  // of sound.
  const uint64_t queuedMs =
      uint64_t(SDL_GetQueuedAudioSize(device_)) / 2 * 1000 / uint64_t(sampleRate_);
  if (queuedMs > kMaxQueuedMs || samples.empty()) return;
  SDL_QueueAudio(device_, samples.data(), uint32_t(samples.size() * sizeof(int16_t)));
}

}  // namespace vel
