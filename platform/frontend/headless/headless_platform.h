#pragma once
// Every platform service of a scripted run, in memory where it can be: the
// screen, a keyboard fed by a key script, a silent speaker that records, a
// virtual (or the real) clock, the real file system under a base directory,
// serial ports in memory, printers into files, and the hand-over to the
// sibling program. Tests of the screens build one per case; those of a full
// disk or a dead line hand it OS calls with the fault switched in.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/frontend/headless/recording_speaker.h"
#include "platform/frontend/headless/script_keyboard.h"
#include "platform/memory/memory_serial.h"
#include "platform/memory/virtual_screen.h"
#include "platform/platform.h"
#include "platform/posix/exec_programs.h"
#include "platform/posix/file_printer.h"
#include "platform/posix/os_calls.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/posix_serial.h"

namespace vel {

struct HeadlessConfig {
  int highestMode = 12;   // best graphics mode: 12, 9, 2 or 0
  std::string directory;  // base of relative file names ("" = current)
  bool virtualClock = true;
  std::string clockStart = "01-01-2000 12:00:00";  // "" = now
  std::string dumpDir;                             // where snapshots go ("" = none written)
  std::array<std::string, 2> lpt;                  // printer targets ("" = default)
  std::vector<std::string> passThroughArgs;        // platform options for the sibling
  std::map<char, std::string> drives;              // drive letter -> directory
  /// Devices of COM1-COM4: with any set, the ports are the real ones (a
  /// scripted run against an instrument or its simulator); else in memory.
  std::array<std::string, 4> com;
  /// The OS calls under the files, the printers and the real serial ports
  /// (not owned; nullptr = the real ones).
  const OsCalls* os = nullptr;
};

class HeadlessPlatform {
 public:
  explicit HeadlessPlatform(HeadlessConfig config = {});
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  Platform& platform() { return platform_; }
  VirtualScreen& screen() { return screen_; }
  ScriptKeyboard& keyboard() { return keyboard_; }
  RecordingSpeaker& speaker() { return speaker_; }
  Clock& clock() { return *clock_; }
  PosixFiles& files() { return files_; }
  MemorySerialPorts& serial() { return serial_; }
  FilePrinter& printer() { return printer_; }

  /// Appends key script tokens (throws BadKeyScript on a bad one).
  void keys(std::string_view script) { keyboard_.push(script); }
  /// Writes NAME.txt (the screen as UTF-8 rows) and NAME.png into the dump
  /// folder; without one nothing is written. False when writing failed.
  bool snap(const std::string& name);

 private:
  // Starts the sibling with the platform options, the unused rest of the
  // key script and the clock where it stands, so the run goes on there.
  class HandOver final : public Programs {
   public:
    explicit HandOver(HeadlessPlatform& owner);
    std::string siblingPath(std::string_view program) const override;
    bool siblingExists(std::string_view program) const override;
    Status startSibling(std::string_view program) override;

   private:
    HeadlessPlatform& owner_;
    ExecPrograms locator_;
  };

  HeadlessConfig config_;
  std::unique_ptr<Clock> clock_;
  VirtualScreen screen_;
  RecordingSpeaker speaker_;
  ScriptKeyboard keyboard_;
  PosixFiles files_;
  MemorySerialPorts serial_;
  std::unique_ptr<PosixSerialPorts> realSerial_;
  FilePrinter printer_;
  HandOver programs_;
  Platform platform_;
};

}  // namespace vel
