/*
 * Opens, reads and writes the line a simulator plays on. open takes the serial device if one is
 * named, otherwise a pseudo-terminal whose path is linked, if asked, and printed; fd then hides
 * from read and send which of the two is in use. close does not touch the link, so removeLink has
 * to be called separately at the end.
 */
#include "sim/sim_line.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <iostream>

#include "platform/posix/device_link.h"
#include "platform/posix/serial_termios.h"
#include "platform/serial_port.h"

namespace vel {

void ReportLinkRefused(const std::string& program, const std::string& path, Status st) {
  std::cerr << program << ": --link " << path;
  if (st.code == err::kFileExists) {
    std::cerr << ": exists and is not a symbolic link; it is left as it is\n";
  } else {
    std::cerr << ": cannot make the link there (code " << st.code << ")\n";
  }
}

SimLine::SimLine(SimLineOptions options) : options_(std::move(options)) {}

int SimLine::open() {
  if (!options_.device.empty()) return openDevice() ? 0 : 1;
  if (!pty_.open()) return 1;
  if (!relink()) return 2;
  // Printed once the link is there, and flushed: a script waits for it.
  std::cout << pty_.devicePath() << std::endl;
  return 0;
}

void SimLine::close() {
  pty_.close();
  if (deviceFd_ >= 0) ::close(deviceFd_);
  // The -1 keeps a second close, such as the destructor's, from closing a descriptor number that
  // now belongs to something else.
  deviceFd_ = -1;
}

int SimLine::fd() const {
  return deviceFd_ >= 0 ? deviceFd_ : pty_.fd();
}

std::string SimLine::read() {
  std::string got;
  char buffer[512];
  // Loops until read gives 0 or an error, so more than 512 waiting bytes come back in one call.
  for (ssize_t n; fd() >= 0 && (n = ::read(fd(), buffer, sizeof buffer)) > 0;) {
    got.append(buffer, static_cast<size_t>(n));
  }
  return got;
}

void SimLine::send(const std::string& bytes) {
  if (fd() >= 0 && !bytes.empty()) {
    [[maybe_unused]] const ssize_t sent = ::write(fd(), bytes.data(), bytes.size());
  }
}

void SimLine::removeLink() {
  if (!linkedTo_.empty()) RemoveDeviceLink(options_.link, linkedTo_);
}

bool SimLine::relink() {
  if (options_.link.empty()) return true;
  const Status st = PlaceDeviceLink(options_.link, pty_.devicePath());
  if (!st.ok()) {
    ReportLinkRefused(options_.program, options_.link, st);
    return false;
  }
  // Set only after success; while it is empty, removeLink does nothing.
  linkedTo_ = pty_.devicePath();
  return true;
}

bool SimLine::openDevice() {
  // O_NONBLOCK keeps open from waiting for a carrier and lets read return when nothing is there;
  // O_NOCTTY keeps the port from becoming the process's controlling terminal.
  deviceFd_ = ::open(options_.device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (deviceFd_ < 0) return false;
  SerialSettings settings;
  settings.baud = options_.baud;
  settings.parity = 'N';
  settings.dataBits = options_.dataBits;
  termios attributes{};
  // If either step fails, the device keeps the settings it had and the line still counts as open.
  if (tcgetattr(deviceFd_, &attributes) == 0 && ApplyLineSettings(settings, attributes)) {
    tcsetattr(deviceFd_, TCSANOW, &attributes);
  }
  return true;
}

std::optional<int> AnswerHelpOrVersion(int argc, char** argv, const std::string& program,
                                       const std::string& version, const std::string& usage) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << usage;
      return 0;
    }
    if (arg == "--version") {
      std::cout << program << " " << version << "\n";
      return 0;
    }
  }
  return std::nullopt;
}

bool LinkPathTaken(const std::string& program, const std::string& link) {
  // No --link was given, so there is no path to check and the caller may go on.
  if (link.empty()) return true;
  const Status st = CheckLinkPath(link);
  if (st.ok()) return true;
  ReportLinkRefused(program, link, st);
  return false;
}

}  // namespace vel
