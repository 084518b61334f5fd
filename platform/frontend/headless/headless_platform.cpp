#include "platform/frontend/headless/headless_platform.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/memory/virtual_clock.h"
#include "platform/posix/real_clock.h"

namespace vel {
namespace {

std::unique_ptr<Clock> MakeClock(const HeadlessConfig& config) {
  if (!config.virtualClock) return std::make_unique<RealClock>();
  if (config.clockStart.empty()) return std::make_unique<VirtualClock>(LocalNow());
  // The command line checks the text; a program's own bad text gets the
  // default start rather than a run that cannot begin.
  std::optional<CivilTime> start = ParseClockStart(config.clockStart);
  return std::make_unique<VirtualClock>(start.value_or(CivilTime{}));
}

FilesConfig MakeFilesConfig(const HeadlessConfig& config) {
  FilesConfig files;
  files.baseDirectory = config.directory;
  files.drives = config.drives;
  files.os = config.os;
  return files;
}

bool WriteWholeFile(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
  out.close();
  return static_cast<bool>(out);
}

// Writes the unused rest of a script to a fresh file the sibling reads;
// "" when that fails.
std::string WriteRestOfScript(const std::string& folder, const std::string& rest) {
  std::filesystem::path dir =
      folder.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(folder);
  std::string pattern = (dir / "vel72k-keys-XXXXXX").string();
  int fd = mkstemp(pattern.data());
  if (fd < 0) return "";
  close(fd);
  if (!WriteWholeFile(pattern, rest + "\n")) {
    unlink(pattern.c_str());
    return "";
  }
  return pattern;
}

std::unique_ptr<PosixSerialPorts> MakeRealSerial(const HeadlessConfig& config) {
  for (const std::string& device : config.com)
    if (!device.empty()) return std::make_unique<PosixSerialPorts>(config.com, config.os);
  return nullptr;
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(HeadlessConfig config)
    : config_(std::move(config)),
      clock_(MakeClock(config_)),
      screen_(config_.highestMode),
      speaker_(clock_.get()),
      keyboard_(*clock_, [this](const std::string& name) { snap(name); }),
      files_(MakeFilesConfig(config_)),
      realSerial_(MakeRealSerial(config_)),
      printer_(config_.lpt, config_.directory, config_.os),
      programs_(*this),
      platform_{screen_,  keyboard_,
                speaker_, *clock_,
                files_,   realSerial_ ? static_cast<SerialPorts&>(*realSerial_) : serial_,
                printer_, programs_} {}

bool HeadlessPlatform::snap(const std::string& name) {
  if (config_.dumpDir.empty()) return true;
  std::string base = (std::filesystem::path(config_.dumpDir) / name).string();
  bool written = WriteWholeFile(base + ".txt", screen_.snapshotText());
  written = screen_.snapshotPng(base + ".png") && written;
  if (!written)
    std::fprintf(stderr, "cannot write the snapshot %s in %s\n", name.c_str(),
                 config_.dumpDir.c_str());
  return written;
}

HeadlessPlatform::HandOver::HandOver(HeadlessPlatform& owner)
    : owner_(owner), locator_(owner.config_.passThroughArgs) {}

std::string HeadlessPlatform::HandOver::siblingPath(std::string_view program) const {
  return locator_.siblingPath(program);
}

bool HeadlessPlatform::HandOver::siblingExists(std::string_view program) const {
  return locator_.siblingExists(program);
}

Status HeadlessPlatform::HandOver::startSibling(std::string_view program) {
  const HeadlessConfig& config = owner_.config_;
  std::vector<std::string> args = config.passThroughArgs;
  std::string restFile;
  if (owner_.keyboard_.readsLazily()) {
    // Standard input was read only up to the last token used; the sibling
    // inherits the rest of it.
    args.insert(args.end(), {"--keys", "-"});
  } else {
    restFile = WriteRestOfScript(config.dumpDir, owner_.keyboard_.rest());
    if (restFile.empty()) return Status::Fail(err::kDeviceIo);
    args.insert(args.end(), {"--keys", restFile});
  }
  if (config.virtualClock) {
    args.insert(args.end(), {"--clock-start", owner_.clock_->date() + " " + owner_.clock_->time()});
  }
  ExecPrograms exec(std::move(args));
  Status status = exec.startSibling(program);
  // Only a failed start comes back; the rest file is then of no use.
  if (!restFile.empty()) unlink(restFile.c_str());
  return status;
}

}  // namespace vel
