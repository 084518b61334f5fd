// The hardcopy of the sample survey from the built program: the HPGL file
// rendered by a plotter language renderer, the PDF by a PDF renderer, and
// the picture checked where the plot's geometry puts its frames, curves
// and labels.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "hardcopy/hpgl_drawing.h"
#include "platform/support/png_image.h"
#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

namespace fs = std::filesystem;

constexpr double kDpi = 100;
constexpr double kPageTop = 8636;  // 8.5 in of plotter units

struct Picture {
  std::vector<uint32_t> rgb;
  int width = 0, height = 0;
  double offset = 0;  // pixels the renderer shifts the page by

  bool DarkNear(double x, double y, int radius = 2) const {
    const int cx = static_cast<int>(std::lround(x * kDpi / 1016 + offset));
    const int cy = static_cast<int>(std::lround((kPageTop - y) * kDpi / 1016 + offset));
    for (int py = cy - radius; py <= cy + radius; ++py) {
      for (int px = cx - radius; px <= cx + radius; ++px) {
        if (px < 0 || py < 0 || px >= width || py >= height) continue;
        const uint32_t c = rgb[static_cast<size_t>(py) * width + px];
        if (((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255) < 3 * 160) return true;
      }
    }
    return false;
  }
};

std::string Command(const std::string& line) {
  return line + " >/dev/null 2>&1";
}

class HardcopyRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v hp2xx >/dev/null && command -v pdftoppm >/dev/null") != 0) {
      GTEST_SKIP() << "hp2xx or pdftoppm missing (scripts/setup-deps installs them)";
    }
    fs::copy_file(fs::path(VEL_SOURCE_DIR) / "data" / "SURVEY.K72", work.path() / "SURVEY.K72");
  }

  // Loads the survey, opens the plotter menu from the plot, sets a box
  // round each panel and plots to the three files.
  void PlotSurvey() {
    const std::string keys =
        "Enter \"SURVEY\" Enter Enter Enter Enter Esc Esc Down Enter Enter F8 P "
        "Right Down Down Down Down Down Down Down Down Down Enter Y "
        "Left Up Up Up Up Up Up Up Up Up "
        "Enter \"OUT.HPG\" Enter wait:2 Enter \"OUT.PDF\" Enter wait:2 "
        "Enter \"OUT.SVG\" Enter wait:2\n";
    const ProgramRun run =
        RunProgram(BuiltProgram("vel72krt"),
                   {"--headless", "--clock", "virtual", "--keys", "-", "--dump", dumps.str()},
                   work.str(), keys);
    EXPECT_EQ(run.exitCode, 3) << run.output;
    ASSERT_TRUE(work.exists("OUT.HPG")) << dumps.read("end.txt");
  }

  Picture Read(const std::string& name, double offset) {
    Picture p;
    EXPECT_TRUE(ReadPngRgb(work.file(name), p.rgb, p.width, p.height)) << name;
    p.offset = offset;
    return p;
  }

  TempDir work, dumps;
};

TEST_F(HardcopyRunTest, RenderedPlotsShowFramesCurvesAndLabelsWhereTheGeometryPutsThem) {
  PlotSurvey();
  const std::string hpgl = work.file("OUT.HPG");
  ASSERT_EQ(std::system(Command("hp2xx -m png -t -x 0 -X 11176 -y 0 -Y 8636 -d 100 -f " +
                                work.file("hpgl.png") + " " + hpgl)
                            .c_str()),
            0);
  ASSERT_EQ(std::system(Command("pdftoppm -r 100 -png -singlefile " + work.file("OUT.PDF") + " " +
                                work.file("pdf"))
                            .c_str()),
            0);
  EXPECT_EQ(std::system(Command("xmllint --noout " + work.file("OUT.SVG")).c_str()), 0)
      << "the SVG is not well-formed XML";

  // Ten panels of 7 / 110 x 10 in with gaps of a tenth of that, from 0.25 in
  // below the page top, 9 in wide from 0.625 in.
  const double panel = 7.0 / 110 * 10 * 1016, gap = panel / 10;
  const double left = 635, right = 9779, top = 7396;
  auto bottom = [&](int k) { return top - k * panel - (k - 1) * gap; };

  std::ifstream in(hpgl, std::ios::binary);
  std::stringstream stream;
  stream << in.rdbuf();
  const HpglDrawing drawing = ReadHpglDrawing(stream.str());
  const HpglStroke* longest = nullptr;
  for (const HpglStroke& s : drawing.strokes) {
    if (!longest || s.points.size() > longest->points.size()) longest = &s;
  }
  ASSERT_NE(longest, nullptr);
  const HpglText* names = nullptr;
  for (const HpglText& t : drawing.labels) {
    if (t.text == "125") names = &t;
  }
  ASSERT_NE(names, nullptr) << "the panel of line 125 has no name";

  struct Rendered {
    const char* name;
    Picture picture;
  };
  const Rendered rendered[] = {{"hpgl", Read("hpgl.png", 1)}, {"pdf", Read("pdf.png", 0)}};
  for (const Rendered& r : rendered) {
    SCOPED_TRACE(r.name);
    const Picture& p = r.picture;
    for (int k : {1, 4, 10}) {
      EXPECT_TRUE(p.DarkNear(5000, bottom(k) + panel)) << "top of panel " << k;
      EXPECT_TRUE(p.DarkNear(3000, bottom(k))) << "bottom of panel " << k;
      EXPECT_TRUE(p.DarkNear(left, bottom(k) + panel / 2)) << "left axis of panel " << k;
      EXPECT_TRUE(p.DarkNear(right, bottom(k) + panel / 2)) << "right axis of panel " << k;
    }
    for (size_t i = 0; i < longest->points.size(); i += longest->points.size() / 7 + 1) {
      EXPECT_TRUE(p.DarkNear(longest->points[i].x, longest->points[i].y)) << "curve point " << i;
    }
    // Somewhere in the name's first character cell.
    bool named = false;
    for (double dx = 0; dx <= names->charWidth && !named; dx += 10)
      for (double dy = 0; dy <= names->charHeight && !named; dy += 10)
        named = p.DarkNear(names->at.x + dx, names->at.y + dy, 0);
    EXPECT_TRUE(named) << "no name text at its label position";
    // Nothing beside the plot's right labels or below the last panel's labels.
    EXPECT_FALSE(p.DarkNear(10800, 4000, 4));
    EXPECT_FALSE(p.DarkNear(5000, 100, 4));
  }
}

}  // namespace
}  // namespace vel::testing
