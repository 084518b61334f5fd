#pragma once
// The page layout and looks of the dot-matrix printer plot, and their file
// "PRNT72K.INI": 16 lines, two of numbers in 14-column print zones, then one
// text per line. Lengths are kept in inches; width, height, panel height and
// gap go to the file in the menu unit of the moment, the margins in inches.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/status.h"

namespace vel {

inline constexpr std::string_view kPrinterPlotFile = "PRNT72K.INI";
/// The raster holds 16 inches of 120 dots.
inline constexpr int kMaxPaperWidth = 16;
/// Longest length a dialogue or the file may give, in inches: longer ones
/// would have a run feed paper for minutes.
inline constexpr float kMaxPlotLength = 100.0f;

struct PrinterPlotSettings {
  int16_t savedPanels = 0;
  float width = 8.0f;
  float height = 7.1f;
  int16_t paperWidth = 8;
  float panelHeight = 0, gap = 0;
  float leftMargin = 0, topMargin = 0;
  std::string axisUnit = "metres";
  std::string commentMarks;
  std::string title;
  std::string titlePosition = "T";
  std::string titleCentring = "P";
  std::string titleCondensed = "N";
  std::string spare1 = "N";
  std::string labelsPosition = "O";
  std::string lineNames;
  std::string menuUnits = "I";
  std::string panelBox = "N";
  std::string spare2 = "N";
  std::string spare3 = "N";
  std::string printerLetter = "E";
  /// Not stored: the value the horizontal axis is drawn at.
  float axisLevel = 0;

  bool centimetres() const { return menuUnits == "C"; }
  /// "Epson", "Riteman", "Okimate" or "IBM Pro" (any other letter: Epson).
  std::string printerName() const;
  /// 'E' for the Epson family, 'I' for the IBM family.
  char printerClass() const;
  /// The first letter of a one-letter text, or ' ' when it is empty.
  static char LetterOf(const std::string& text) { return text.empty() ? ' ' : text[0]; }
};

/// Panel height and gap split height 10 : 1 over `panelCount` panels.
void DerivePanelSizes(PrinterPlotSettings& settings, int panelCount);
/// Panel sizes as DerivePanelSizes, the margins centring the plot on the
/// paper width and a 10-inch page.
void DeriveLayout(PrinterPlotSettings& settings, int panelCount);
/// The settings of a missing or unreadable file.
PrinterPlotSettings MissingPrinterPlotSettings(int panelCount);

/// The settings a file's text gives for `panelCount` panels; nullopt when it
/// cannot be read (fewer than 16 lines, a number that is none or out of its
/// range).
std::optional<PrinterPlotSettings> ParsePrinterPlotSettings(std::string_view text, int panelCount);
/// The file's text for the settings and the current `panelCount`.
std::string PrinterPlotSettingsText(const PrinterPlotSettings& settings, int panelCount);

/// Reads the file; a missing or unreadable one gives the missing values.
PrinterPlotSettings ReadPrinterPlotSettings(Files& files, int panelCount);
/// Writes the file whole (the old one stays if that fails).
Status WritePrinterPlotSettings(Files& files, const PrinterPlotSettings& settings, int panelCount);

}  // namespace vel
