// Whole plots of the sample survey. The pictures under tests/plot/examples
// are for people to look at (VEL_UPDATE_PLOT_EXAMPLES=1 rewrites them); the
// checks here are on named geometry of the same plots.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/plot/plot_fixture.h"
#include "tests/plot/sample_survey.h"

namespace vel::testing {
namespace {

class PlotExamplesTest : public PlotTest {
 protected:
  void DrawSample(int mode) {
    Start(mode);
    BuildSampleSurvey(*program);
    plot = Draw();
  }

  // Writes the picture into the build tree and, when asked, into the sources.
  void Keep(const std::string& name) {
    EXPECT_TRUE(host->screen().snapshotPng(dir.file(name)));
    const char* update = std::getenv("VEL_UPDATE_PLOT_EXAMPLES");
    const char* source = std::getenv("VEL_SOURCE_DIR");
    if (update != nullptr && std::string(update) == "1" && source != nullptr) {
      const auto folder = std::filesystem::path(source) / "tests/plot/examples";
      std::filesystem::create_directories(folder);
      const auto target = folder / name;
      EXPECT_TRUE(host->screen().snapshotPng(target.string()));
    }
  }

  PlotScreen plot;
};

TEST_F(PlotExamplesTest, SampleSurveyInVga) {
  DrawSample(screen_mode::kVga);
  Keep("sample_survey_vga.png");
  EXPECT_EQ(program->panels.panelCount, 10);
  EXPECT_EQ(plot.pitch, 46);
  // Stations 0..200 with tics 10/100: 0 and 100 labelled, 200 at column 76 not.
  EXPECT_EQ(Row(60), "   0" + std::string(34, ' ') + "100");
  EXPECT_EQ(Row(1).substr(0, 8), "F1Modify");
  for (int slot = 0; slot < 10; ++slot) EXPECT_TRUE(Lit(34, 8 + slot * 46));
  // The pipe at station 150 pulls the inphase of line 150 (slot 6; colour 3
  // vertical dipole, 2 horizontal) down to about -7 (the frame covers the bottom row), from about 2
  // away from it.
  const int bottom = 8 + 6 * 46 + 44;
  const auto rowOf = [&](float v) { return RowOf(bottom, v, s().inphaseMin, plot.inphaseScale); };
  const auto colourNear = [&](int x, int row) {
    for (int y = row - 3; y <= row + 3; ++y)
      if (Pixel(x, y) == 3 || Pixel(x, y) == 2) return true;
    return false;
  };
  EXPECT_TRUE(colourNear(XOf(plot, 150), rowOf(-6.5f)));
  EXPECT_TRUE(colourNear(XOf(plot, 50), rowOf(2)));
  EXPECT_FALSE(colourNear(XOf(plot, 50), rowOf(-6.5f)));
}

TEST_F(PlotExamplesTest, SampleSurveyInEgaWithGrid) {
  Start(screen_mode::kEga);
  BuildSampleSurvey(*program);
  s().gridLines = 'B';
  plot = Draw();
  Keep("sample_survey_ega_grid.png");
  EXPECT_EQ(plot.pitch, 32);
  EXPECT_TRUE(Lit(320, 8));  // closed top edge
  EXPECT_EQ(Row(43), "   0" + std::string(34, ' ') + "100");
}

TEST_F(PlotExamplesTest, SampleSurveyInCgaOneOrientation) {
  Start(screen_mode::kCga);
  BuildSampleSurvey(*program);
  s().plotOrientations = Orientations::kFirst;
  s().plotComponents = Components::kConductivity;
  s().axisComponents = {'C', 'X'};
  plot = Draw();
  Keep("sample_survey_cga.png");
  EXPECT_EQ(plot.pitch, 18);
  EXPECT_EQ(Row(25), "   0" + std::string(34, ' ') + "100");
}

}  // namespace
}  // namespace vel::testing
