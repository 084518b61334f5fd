#include "logger/error_window.h"

#include "core/saved_screen_area.h"

namespace vel {
namespace {

struct ErrorText {
  int code;
  const char* text;
};

constexpr ErrorText kErrorTexts[] = {
    {5, "Illegal function call"},
    {7, "Out of memory"},
    {9, "Too many readings"},
    {24, "Device timeout"},
    {25, "Device fault"},
    {52, "Bad file name"},
    {53, "File not found"},
    {57, "Device I/O error. You should probably format the disk"},
    {61, "Disk full. Save the file to another disk"},
    {64, "The drive/file name you specified was not correct"},
    {67, "Too many files"},
    {68, "The drive you named is anavailable"},
    {69, "Communication-buffer overflow"},
    {70, "Probably disk is write-protected"},
    {71, "The drive is not ready. Check the drive !"},
    {72, "Disk media error"},
    {75, "Path/File access error"},
    {76, "Path not found"},
    {81, "Invalid name"},
};

}  // namespace

std::string LoggerErrorText(int code) {
  for (const ErrorText& entry : kErrorTexts)
    if (entry.code == code) return entry.text;
  return "An unexpected error has occured (" + std::to_string(code) + ")";
}

void ShowErrorWindow(Rec72k& program, std::string_view line1, std::string_view line2) {
  ConsoleKit& kit = program.kit;
  kit.Beep(tone::kAlert);
  SavedScreenArea area(program.platform.screen, 40, 12, 600, 80);
  area.ClearAndFrame(7);
  kit.SetTextColour(colour::kYellow, colour::kBlack);
  kit.ShowCentred(line1, 5);
  if (!line2.empty()) kit.ShowCentred(line2, 6);
  kit.ShowCentred("press any key to proceed", 7);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  // The whole key, so no scan code is left over for the next question.
  program.platform.keyboard.read();
  area.Restore();
}

}  // namespace vel
