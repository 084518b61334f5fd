#include "platform/posix/file_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/posix/device_target.h"
#include "platform/posix/printer_target_choice.h"
#include "platform/posix/timed_write.h"

namespace vel {

namespace {

constexpr int kNoLimit = 255;

// A printer reports no paths: what cannot be reached is unavailable, what
// fails on the way is a device fault, except a full disk behind a file.
int PrinterCode(int errnoValue, bool opening) {
  switch (errnoValue) {
    case ENOSPC:
    case EDQUOT:
      return err::kDiskFull;
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV:
      return opening ? err::kDeviceUnavailable : err::kDeviceFault;
    default:
      return err::kDeviceFault;
  }
}

}  // namespace

std::string BreakLines(std::string_view bytes, int width, int& column) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    if (c == '\r' || c == '\n') {
      column = 0;
    } else {
      // The break comes before the character that would pass the width, so a
      // line of exactly `width` characters and its own CR LF print no blank line.
      if (width < kNoLimit && column >= width) {
        out += "\r\n";
        column = 0;
      }
      ++column;
    }
    out.push_back(c);
  }
  return out;
}

FileTarget::FileTarget(std::string path, const OsCalls* os) : path_(std::move(path)), os_(os) {}

FileTarget::~FileTarget() {
  if (fd_ >= 0) os().close(fd_);
}

const OsCalls& FileTarget::os() const {
  return os_ != nullptr ? *os_ : RealOsCalls();
}

Status FileTarget::closeAfterFailure(int code) {
  if (fd_ >= 0) os().close(fd_);
  fd_ = -1;
  return Status::Fail(code);
}

Status FileTarget::write(std::string_view bytes) {
  if (fd_ < 0) {
    // Non-blocking, so a FIFO put at the name cannot hang the open; a
    // regular file never makes a write wait, so it stays so.
    fd_ = os().open(path_.c_str(),
                    O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd_ < 0) return Status::Fail(PrinterCode(errno, /*opening=*/true));
  }
  const Status written = WriteWithTimeout(
      os(), fd_, bytes, kPrinterTimeoutMs, [](int e) { return PrinterCode(e, /*opening=*/false); },
      abortCheck());
  return written.ok() ? written : closeAfterFailure(written.code);
}

Status FileTarget::finish() {
  if (fd_ < 0) return Status::Ok();
  const int fd = fd_;
  fd_ = -1;
  if (os().close(fd) != 0 && errno != EINTR) {
    return Status::Fail(PrinterCode(errno, /*opening=*/false));
  }
  return Status::Ok();
}

FilePrinter::FilePrinter(std::array<std::string, 2> targets, std::string baseDirectory,
                         const OsCalls* os) {
  for (size_t i = 0; i < ports_.size(); ++i) {
    if (!targets[i].empty()) {
      ports_[i].target = MakePrinterTarget(targets[i], os);
      continue;
    }
    const std::string name = "LPT" + std::to_string(i + 1) + ".PRN";
    ports_[i].defaultFile = baseDirectory.empty() ? name : baseDirectory + "/" + name;
    ports_[i].target = std::make_unique<FileTarget>(ports_[i].defaultFile, os);
  }
}

FilePrinter::FilePrinter(std::array<std::unique_ptr<PrinterTarget>, 2> targets) {
  for (size_t i = 0; i < ports_.size(); ++i) ports_[i].target = std::move(targets[i]);
}

FilePrinter::Port* FilePrinter::portOf(int port) {
  if (port < 1 || port > static_cast<int>(ports_.size())) return nullptr;
  Port& p = ports_[static_cast<size_t>(port - 1)];
  return p.target ? &p : nullptr;
}

Status FilePrinter::write(int port, std::string_view bytes) {
  Port* p = portOf(port);
  if (p == nullptr) return Status::Fail(err::kDeviceUnavailable);
  return p->target->write(BreakLines(bytes, p->width, p->column));
}

void FilePrinter::setWidth(int port, int width) {
  if (Port* p = portOf(port)) p->width = std::clamp(width, 1, kNoLimit);
}

std::string FilePrinter::unmappedFile(int port) const {
  if (port < 1 || port > static_cast<int>(ports_.size())) return {};
  return ports_[static_cast<size_t>(port - 1)].defaultFile;
}

void FilePrinter::setAbortCheck(PrinterAbortCheck check) {
  for (Port& p : ports_) {
    if (p.target) p.target->setAbortCheck(check);
  }
}

Status FilePrinter::finish(int port) {
  Port* p = portOf(port);
  if (p == nullptr) return Status::Fail(err::kDeviceUnavailable);
  p->column = 0;
  return p->target->finish();
}

}  // namespace vel
