#pragma once
// The processing program's state: one object per run holding the settings,
// the profile store and the console kit, handed by reference to every
// operation together with the platform.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/console_kit.h"
#include "core/plot_settings.h"
#include "core/profile_store.h"
#include "core/survey_letters.h"
#include "platform/platform.h"

namespace vel {

/// Program-wide settings of the processing program.
struct ProgramSettings {
  /// Curve colours, index 1-8: conductivity V1, inphase V1, conductivity H1,
  /// inphase H1, conductivity V2, inphase V2, conductivity H2, inphase H2.
  std::array<int16_t, 9> profileColours{0, 4, 3, 1, 2, 7, 6, 2, 5};
  int16_t gapMode = 2;  // 0 Not, 1 Yes, 2 Auto
  std::string settingsTag = "7";
  char mercuryIndication = 'Y';
  DisplaySettings display;  // screenMode and colourDisplay
  std::string videoModeName;
  int16_t detectedMode = 0;
  int16_t textRows = 60;
  int16_t plotHeight = 464;
  int16_t graphicsFactor = 4;
  // The answers last given for a line; a line has one mode and one orientation.
  DipoleMode defaultMode = DipoleMode::kVertical;
  Orientations defaultOrientation = Orientations::kFirst;
  int16_t menuItem = 1;

  static constexpr std::array<int16_t, 9> kDefaultColours{0, 4, 3, 1, 2, 7, 6, 2, 5};

  /// Sets screenMode with its text rows, plot height and graphics factor
  /// (mode 0 keeps the three values).
  void SetScreenMode(int mode);
};

/// What an operation of the main menu hands back, by the numbers the
/// operations have always used: back to the main menu or end the program.
enum class OpResult : int { kMainMenu = 1, kEndProgram = 2 };

/// What a line operation hands back to the plot's key loop, and the value a
/// hardcopy plot hands back to return to the plot.
enum class PlotStatus : int {
  kNone = 0,
  kBackToPlot = 6,
  kTooFewLines = 8,   // Select and Merge: fewer than two lines chosen
  kNoneSelected = 9,  // Select and Merge: no line chosen
  kReassign = 10,     // Select and Merge: assign the panels afresh
};

struct Vel72k;

/// Operations of one subsystem that another calls, connected by the program
/// (apps/) so the libraries stay independent. An empty entry means the
/// operation is not built yet.
struct ProgramServices {
  /// The data listing; mode 0 asks display/print/file, 1 display, 2 print.
  std::function<void(Vel72k&, int listingMode)> dataListing;
  /// Hardcopy plots: device 1 LaserJet, 2 HPGL plotter; result 6
  /// (PlotStatus::kBackToPlot) back to the plot, else the OpResult with which
  /// the screen plot ends.
  std::function<void(Vel72k&, int device, int& result)> hpglPlot;
  std::function<void(Vel72k&, int& result)> dotMatrixPlot;
};

struct Vel72k {
  explicit Vel72k(Platform& p) : platform(p), kit(p, settings.display) {}
  Vel72k(const Vel72k&) = delete;
  Vel72k& operator=(const Vel72k&) = delete;

  /// The store's reset of start-up and "Clean Program Memory", with the
  /// plot's tic increments that go with it.
  void ResetStore() {
    store.ResetStore();
    plot.ResetTics();
  }

  Platform& platform;
  ProgramSettings settings;
  ProfileStore store;
  ScreenPlotSettings plot;
  PanelLayout panels;
  CurveAttributes curves;
  ProgramServices services;
  ConsoleKit kit;
};

}  // namespace vel
