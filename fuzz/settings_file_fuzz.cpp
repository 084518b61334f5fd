// Arbitrary bytes as the settings files of both programs: the processing
// program's VEL72K.INI and the logger's VEL72KRT.INI. Whatever a file holds,
// the settings read from it are within their ranges, and what the program
// writes back reads back to the same settings.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_folder.h"
#include "fuzz/memory_folders.h"
#include "logger/logger_settings_file.h"
#include "shell/settings_file.h"

namespace {

using vel::fuzz::Check;

// A new file each time: cutting an old one short makes the file system write
// it out first, which would cost milliseconds an input.
void Put(const vel::testing::TempDir& dir, std::string_view name, const std::string& bytes) {
  const std::string path = dir.file(std::string(name));
  std::remove(path.c_str());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool Colour(int16_t value) {
  return value >= 0 && value <= 15;
}

void CheckProgramSettings(vel::Files& files, const vel::testing::TempDir& dir) {
  vel::ProgramSettings settings;
  vel::ReadSettingsFile(files, vel::kSettingsReadName, settings);
  for (size_t i = 1; i < settings.profileColours.size(); ++i)
    Check(Colour(settings.profileColours[i]));
  Check(settings.gapMode >= 0 && settings.gapMode <= 2);
  // What the end of the run writes is read the same at the next start.
  Put(dir, vel::kSettingsReadName, vel::SettingsFileText(settings));
  vel::ProgramSettings again;
  vel::ReadSettingsFile(files, vel::kSettingsReadName, again);
  Check(again.profileColours == settings.profileColours);
  Check(again.gapMode == settings.gapMode);
  Check(again.settingsTag == settings.settingsTag);
}

void CheckLoggerSettings(vel::Files& files, const vel::testing::TempDir& dir) {
  vel::LoggerSettings settings;
  vel::ReadLoggerSettingsFile(files, settings);
  for (size_t i = 1; i < settings.colourTable.size(); ++i) Check(Colour(settings.colourTable[i]));
  Put(dir, vel::kLoggerSettingsName, vel::LoggerSettingsFileText(settings));
  vel::LoggerSettings again;
  vel::ReadLoggerSettingsFile(files, again);
  Check(again.colourTable == settings.colourTable);
  Check(again.carriedSetting == settings.carriedSetting);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  return vel::fuzz::PreferMemoryFolders();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const vel::testing::TempDir& dir = vel::fuzz::RunFolder().dir;
  vel::PosixFiles& files = vel::fuzz::RunFolder().files;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Put(dir, vel::kSettingsReadName, bytes);
  Put(dir, vel::kLoggerSettingsName, bytes);
  CheckProgramSettings(files, dir);
  CheckLoggerSettings(files, dir);
  return 0;
}
