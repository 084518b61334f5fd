#pragma once
// The settings of the pen-plotter and LaserJet hardcopy, kept in
// "PLOT72K.INI" in the current directory. Lengths are held in inches; the
// menu shows them in its unit.

#include <array>
#include <cstdint>
#include <string>

#include "core/profile_store.h"
#include "platform/files.h"

namespace vel {

/// The plot kinds of the menu: what its title and defaults say.
enum class PlotterKind { kPlotter = 0, kLaserJet = 1 };

inline constexpr const char* kPlotterSettingsFile = "PLOT72K.INI";
inline constexpr float kPageWidthInches = 10.25f;
inline constexpr float kPageHeightInches = 7.5f;
/// The largest length a size, margin or gap may have, in inches: keeps
/// every coordinate of the stream finite and within what plotters take.
inline constexpr float kLargestLengthInches = 100.0f;
/// The largest label character, in cm.
inline constexpr float kLargestLabelCm = 10.0f;
inline constexpr int kLargestPen = 20;
/// A stored line type that sends no line-type command (solid).
inline constexpr int16_t kSolidLineType = 7;

/// Pens (1-20, 0 unset) and line types (1-7, 0 unset) per table index
/// (a line class 1-4, or a line number with lineTypes "P") and component
/// (1 conductivity, 2 inphase).
struct PenTables {
  std::array<std::array<int16_t, 3>, kMaxLines + 1> pen{};
  std::array<std::array<int16_t, 3>, kMaxLines + 1> lineType{};

  /// The values without "PLOT72K.INI".
  void SetFresh();
  /// The default-setting answer (D) of the "Types of line" item.
  void SetDefaultSetting();
  /// Line type 7 and pen 1 for every index from `first` on.
  void SetSolidFrom(int first);
  /// Line type 7 and pen 1 where the pen or the line type is 0.
  void FillUnset();
};

struct PlotterSettings {
  float width = 9.0f;
  float height = 7.0f;
  int16_t smoothing = 0;
  int16_t markers = 0;  // 1 above the length axis, -1 below, 0 none
  float panelHeight = 0, gap = 0;
  float leftMargin = 0, topMargin = 0;
  std::string pageOrientation = "H";
  std::string curveWindow = "F";
  std::string title;
  std::string titlePosition = "T";
  std::string lineTypes = "D";
  std::string labelsPosition = "O";
  std::string profileNames = "I";
  std::string menuUnits = "I";
  std::string panelBox = "N";
  std::string spare = "N";
  std::string lengthUnit = "metres";
  std::string comments = "N";
  std::string handshaking = "H";
  std::string outputPort = "COM1:";
  PenTables tables;
  float labelHeight = 0.18f, labelWidth = 0.12f;  // cm
  /// Not stored: set at every entry of the menu.
  float lengthAxisLevel = 0;

  /// Every field at its value without "PLOT72K.INI".
  static PlotterSettings Fresh(PlotterKind kind, int panelCount);
  /// Panel height and gap split 10 : 1 of height / panelCount.
  void DerivePanels(int panelCount);
  /// Both margins centring the plot on the page.
  void DeriveMargins();
  /// The top margin after a new height: centring while the plot fits.
  void DeriveTopMargin();
  bool centimetres() const { return menuUnits == "C"; }
};

/// Inches shown in the menu unit.
float InMenuUnits(const PlotterSettings& settings, float inches);

/// Reads "PLOT72K.INI" (`name`); a missing or unreadable file gives the
/// fresh settings. Line 2 counts only when written with `panelCount`
/// panels.
PlotterSettings ReadPlotterSettings(Files& files, std::string_view name, PlotterKind kind,
                                    int panelCount);
/// The file's 27 lines.
std::string PlotterSettingsText(const PlotterSettings& settings, int panelCount);
/// Writes the file whole (a crash leaves the old or the new one).
Status WritePlotterSettings(Files& files, std::string_view name, const PlotterSettings& settings,
                            int panelCount);

}  // namespace vel
