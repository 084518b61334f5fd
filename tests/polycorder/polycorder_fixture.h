#pragma once
// The processing program on the headless platform with its serial ports
// connected to a simulated Polycorder on the virtual clock, and the
// shipped sample files of the Polycorder at hand.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "shell/vel72k.h"
#include "sim/polycorder_device.h"
#include "tests/polycorder/device_port.h"
#include "tests/support/program_fixture.h"

namespace vel::testing {

/// A sample file of data/polycorder, its lines.
inline std::vector<std::string> SampleLines(const std::string& name) {
  std::ifstream in(std::string(VEL_SOURCE_DIR) + "/data/polycorder/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return SplitPolycorderLines(text.str());
}

/// The three sample files and their DIRFILE.
inline PolycorderFiles SampleFolder() {
  PolycorderFiles files;
  for (const char* name : {"LINE1", "LINE2", "GPSLINE", "DIRFILE"}) files[name] = SampleLines(name);
  return files;
}

class PolycorderFixture : public HostFixture {
 protected:
  /// A fresh host and a program whose ports reach a device serving `files`.
  void StartDevice(PolycorderFiles files, int baud = 9600) {
    program.reset();
    StartHost();
    device = std::make_unique<PolycorderDevice>(std::move(files), baud,
                                                host->clock().secondsSinceMidnight());
    ports = std::make_unique<DevicePorts>(host->clock(), *device);
    Platform& h = host->platform();
    platform.reset(new Platform{h.screen, h.keyboard, h.speaker, h.clock, h.files, *ports,
                                h.printer, h.programs});
    program = std::make_unique<Vel72k>(*platform);
  }

  std::unique_ptr<PolycorderDevice> device;
  std::unique_ptr<DevicePorts> ports;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Vel72k> program;
};

}  // namespace vel::testing
