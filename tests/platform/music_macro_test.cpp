#include "platform/support/music_macro.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/support/square_wave.h"

namespace vel {
namespace {

double TotalMs(const std::vector<Sound>& sounds) {
  double ms = 0;
  for (const auto& s : sounds) ms += s.ms;
  return ms;
}

TEST(MusicMacro, UploadTuneIsThirteenSixteenthsAtTempo200) {
  const auto sounds = ParseMusicMacro("L16T200CEGCEGCEGCEGC");
  ASSERT_EQ(sounds.size(), 26u);            // each note sounds 7/8 and rests 1/8
  EXPECT_NEAR(sounds[0].hz, 523.25, 0.01);  // C of octave 4
  EXPECT_NEAR(sounds[2].hz, 659.26, 0.01);  // E
  EXPECT_NEAR(sounds[4].hz, 783.99, 0.01);  // G
  EXPECT_NEAR(sounds[0].ms, 75.0 * 7 / 8, 1e-9);
  EXPECT_EQ(sounds[1].hz, 0);
  EXPECT_NEAR(TotalMs(sounds), 13 * 75.0, 1e-6);
}

TEST(MusicMacro, Commands) {
  struct Case {
    const char* mml;
    std::vector<Sound> sounds;
  } const kCases[] = {
      // Middle C is octave 3; ML sounds the whole length (500 ms at T120 L4).
      {"ML O3 C", {{261.6255653, 500}}},
      {"ML O3 C# D- B+", {{277.1826, 500}, {277.1826, 500}, {523.2511, 500}}},
      {"ML O3 C8 C.", {{261.6255653, 250}, {261.6255653, 750}}},
      {"ML O3 C..", {{261.6255653, 875}}},
      {"ML O3 > C < < C", {{523.2511, 500}, {130.8128, 500}}},
      {"ML T60 L2 N37 N0", {{261.6255653, 2000}, {0, 2000}}},
      {"P4 P8.", {{0, 500}, {0, 375}}},
      {"MS O3 C", {{261.6255653, 375}, {0, 125}}},
      {"ml o6 > c", {{2093.0045, 500}}},  // lower case, octave clamped at 6
      {"MB X$ ML O3 C", {{261.6255653, 500}}},
  };
  for (const auto& c : kCases) {
    const auto sounds = ParseMusicMacro(c.mml);
    ASSERT_EQ(sounds.size(), c.sounds.size()) << c.mml;
    for (size_t i = 0; i < sounds.size(); ++i) {
      EXPECT_NEAR(sounds[i].hz, c.sounds[i].hz, 0.01) << c.mml << " sound " << i;
      EXPECT_NEAR(sounds[i].ms, c.sounds[i].ms, 1e-6) << c.mml << " sound " << i;
    }
  }
}

TEST(MusicMacro, OutOfRangeValuesAreClamped) {
  const auto sounds = ParseMusicMacro("ML T9999 L999 O3 C");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_NEAR(sounds[0].ms, 4.0 / 64 * 60000.0 / 255, 1e-6);
  EXPECT_TRUE(ParseMusicMacro("").empty());
}

TEST(SquareWave, LengthLevelsAndPeriod) {
  std::vector<int16_t> samples;
  double phase = 0;
  AppendSquareWave(samples, 1000, 10, 48000, 3000, phase);
  ASSERT_EQ(samples.size(), 480u);
  int flips = 0;
  for (size_t i = 1; i < samples.size(); ++i) {
    ASSERT_TRUE(samples[i] == 3000 || samples[i] == -3000);
    flips += samples[i] != samples[i - 1];
  }
  EXPECT_EQ(flips, 19);  // 10 periods of 48 samples: two flips each, less the last
  EXPECT_EQ(samples[0], 3000);
  EXPECT_EQ(samples[30], -3000);
}

TEST(SquareWave, SilenceForRestsAndInaudibleTones) {
  for (double hz : {0.0, 20.0, 40000.0}) {
    std::vector<int16_t> samples;
    double phase = 0;
    AppendSquareWave(samples, hz, 5, 8000, 3000, phase);
    EXPECT_EQ(samples, std::vector<int16_t>(40, 0)) << hz;
  }
}

}  // namespace
}  // namespace vel
