// The built processing program in a real window: Xvfb is the display,
// xdotool presses the keys, xwd takes the window's picture, and that
// picture, scaled back to the screen's own pixels, must be the picture the
// scripted run draws of the same state.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

#include "platform/support/png_image.h"
#include "tests/e2e/process_tools.h"
#include "tests/e2e/run_program.h"
#include "tests/e2e/x_display.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

constexpr int kTextWidth = 640;
constexpr int kTextHeight = 400;
constexpr int kCellHeight = kTextHeight / 25;

struct Rect {
  int x, y, w, h;
};

// Where a picture of `width` columns belongs in the window: shown as 4:3
// at the largest whole multiple of 640 x 480 that fits, centred.
Rect PictureRect(int width, int windowW, int windowH) {
  const int baseH = width * 3 / 4;
  const int scale = std::min(windowW / width, windowH / baseH);
  const int w = width * scale, h = baseH * scale;
  return {(windowW - w) / 2, (windowH - h) / 2, w, h};
}

// Each screen pixel read from the middle of the window pixels showing it.
RgbPicture ScaleBack(const RgbPicture& window, int width, int height) {
  const Rect r = PictureRect(width, window.width, window.height);
  RgbPicture out{width, height, std::vector<uint32_t>(size_t(width) * size_t(height))};
  for (int y = 0; y < height; ++y) {
    const int wy = r.y + int((y + 0.5) * r.h / height);
    for (int x = 0; x < width; ++x) {
      const int wx = r.x + int((x + 0.5) * r.w / width);
      out.pixels[size_t(y * width + x)] = window.at(wx, wy);
    }
  }
  return out;
}

// Pixels of the window outside the picture that are not black.
int LitBorderPixels(const RgbPicture& window, int width) {
  const Rect r = PictureRect(width, window.width, window.height);
  int lit = 0;
  for (int y = 0; y < window.height; ++y)
    for (int x = 0; x < window.width; ++x) {
      const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
      if (!inside && window.at(x, y) != 0) ++lit;
    }
  return lit;
}

// How a shown picture differs from the expected one, by pixels and by
// text cells (column, row; 0-based).
struct Difference {
  int pixels = 0;
  std::set<std::pair<int, int>> cells;
  std::string first;
};

Difference Compare(const RgbPicture& expected, const RgbPicture& actual) {
  Difference d;
  if (expected.pixels.empty() || expected.width != actual.width ||
      expected.height != actual.height) {
    d.pixels = std::max<int>(int(actual.pixels.size()), 1);
    d.first = "the pictures differ in size";
    return d;
  }
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x) {
      if (expected.at(x, y) == actual.at(x, y)) continue;
      if (d.pixels++ == 0) {
        std::ostringstream first;
        first << "first at (" << x << ", " << y << "): expected " << std::hex << expected.at(x, y)
              << ", shown " << actual.at(x, y);
        d.first = first.str();
      }
      d.cells.insert({x / 8, y / kCellHeight});
    }
  return d;
}

class WindowFrontendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xwd"})
      if (!ToolAvailable(tool)) GTEST_SKIP() << tool << " is not installed";
    display_ = std::make_unique<XvfbDisplay>(1280, 1024);
    ASSERT_TRUE(display_->ok()) << "Xvfb did not start";
  }

  // The program in its window; the window's id once it is shown.
  void StartWindow() {
    program_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{BuiltProgram("vel72krt"), "--frontend", "sdl"}, work_.str(),
        std::vector<std::string>{display_->environment(), "SDL_AUDIODRIVER=dummy"}, false,
        log_.file("program.log"));
    // Keys go where the focus is, as a user's key presses do. The window is
    // looked for again at every try: on a loaded machine the first search
    // can see it before it takes the focus.
    bool focused = false;
    WaitUntil(
        [&] {
          if (!program_->running()) return true;
          window_ = FirstLine(display_
                                  ->run({"xdotool", "search", "--onlyvisible", "--pid",
                                         std::to_string(program_->pid())})
                                  .output);
          focused = !window_.empty() &&
                    display_->run({"xdotool", "windowfocus", "--sync", window_}).exitCode == 0;
          return focused;
        },
        std::chrono::seconds(60), std::chrono::milliseconds(100));
    if (!program_->running() && log_.read("program.log").find("not available") != std::string::npos)
      GTEST_SKIP() << "built without the window front end";
    ASSERT_FALSE(window_.empty()) << "no window; the program said: " << log_.read("program.log");
    ASSERT_TRUE(focused) << "the window " << window_ << " never took the focus";
  }

  void Keys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
      ASSERT_EQ(display_->run({"xdotool", "key", key}).exitCode, 0) << key;
  }

  bool Shot(RgbPicture& picture) {
    return DecodeXwd(display_->run({"xwd", "-silent", "-id", window_}).output, picture);
  }

  // The scripted run's picture after `keys` (its key names), run in the
  // same folder as the window's, as screens show the current directory.
  RgbPicture Scripted(const std::string& keys) {
    TempDir dumps;
    ProgramRun run =
        RunProgram(BuiltProgram("vel72krt"), {"--headless", "--keys", "-", "--dump", dumps.str()},
                   work_.str(), keys + " snap:state\n");
    EXPECT_EQ(run.exitCode, 3) << run.output;
    RgbPicture picture;
    EXPECT_TRUE(ReadPngRgb(dumps.file("state.png"), picture.pixels, picture.width, picture.height));
    return picture;
  }

  // Takes pictures of the window until `done` says so for one of them or
  // the deadline passes (the redraw after a key and the blink phase take
  // their time); the last picture and how it differed.
  Difference WatchWindow(const RgbPicture& expected,
                         const std::function<bool(const Difference&)>& done, RgbPicture& window) {
    Difference last;
    last.first = "no picture taken";
    WaitUntil(
        [&] {
          if (!Shot(window)) return false;
          last = Compare(expected, ScaleBack(window, kTextWidth, kTextHeight));
          return done(last);
        },
        std::chrono::seconds(30), std::chrono::milliseconds(50));
    return last;
  }

  void ExpectWindowShows(const RgbPicture& expected) {
    RgbPicture window;
    const Difference d = WatchWindow(
        expected, [](const Difference& d) { return d.pixels == 0; }, window);
    EXPECT_EQ(d.pixels, 0) << "window " << window.width << " x " << window.height << ": "
                           << d.first;
    EXPECT_EQ(LitBorderPixels(window, kTextWidth), 0) << "the border around the picture is lit";
  }

  static std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

  TempDir work_, log_;
  std::unique_ptr<XvfbDisplay> display_;
  std::unique_ptr<ChildProcess> program_;
  std::string window_;
};

TEST_F(WindowFrontendTest, MainMenuShowsTheScriptedPictureAtEveryWindowSize) {
  const RgbPicture expected = Scripted("Down Down");
  ASSERT_EQ(expected.width, kTextWidth);
  ASSERT_EQ(expected.height, kTextHeight);
  StartWindow();
  if (IsSkipped() || HasFatalFailure()) return;
  Keys({"Down", "Down"});

  struct Size {
    int width, height;  // 0: as the window opened
  };
  // As opened (640 x 480 on this screen), a letterbox on all four sides at
  // scale 1, and scale 2 with bars above and below.
  const Size kSizes[] = {{0, 0}, {1000, 700}, {1280, 1000}};
  for (const Size& size : kSizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    if (size.width > 0) {
      // xwd takes only what is on the screen: the whole window must be.
      ASSERT_EQ(display_->run({"xdotool", "windowmove", "--sync", window_, "0", "0"}).exitCode, 0);
      ASSERT_EQ(display_
                    ->run({"xdotool", "windowsize", "--sync", window_, std::to_string(size.width),
                           std::to_string(size.height)})
                    .exitCode,
                0);
    }
    RgbPicture window;
    ASSERT_TRUE(Shot(window));
    if (size.width > 0) {
      EXPECT_EQ(window.width, size.width);
      EXPECT_EQ(window.height, size.height);
    }
    // The main menu hides the cursor and has no blinking text: nothing may
    // differ.
    ExpectWindowShows(expected);
  }
  EXPECT_TRUE(program_->running()) << log_.read("program.log");
}

TEST_F(WindowFrontendTest, PromptsBlinkingUnderscoreBlinksAndNothingElseDiffers) {
  // The data file prompt: its "_" (row 22, column 53) blinks; the program
  // hides the hardware cursor on all its screens.
  const RgbPicture expected = Scripted("Enter");
  StartWindow();
  if (IsSkipped() || HasFatalFailure()) return;
  Keys({"Return"});
  const std::pair<int, int> underscore{52, 21};
  bool seenOn = false, seenOff = false;
  RgbPicture window;
  const Difference last = WatchWindow(
      expected,
      [&](const Difference& d) {
        // A snapshot draws blinking text in its visible phase.
        seenOn = seenOn || d.pixels == 0;
        seenOff = seenOff || (d.cells.size() == 1 && *d.cells.begin() == underscore);
        return seenOn && seenOff;
      },
      window);
  EXPECT_TRUE(seenOn) << "never the scripted picture: " << last.pixels << " pixels differ, "
                      << last.first;
  EXPECT_TRUE(seenOff) << "the underscore never blinked off";
}

}  // namespace
}  // namespace vel::testing
