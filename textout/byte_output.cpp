#include "textout/byte_output.h"

#include <limits>

namespace vel {
namespace {

// A printer gets its rows soon after they are made; a file in one write when
// the listing is closed. A whole store lists to about 2 MB: room for that
// is reserved at once (pages never written cost nothing), so the text is
// not copied as it grows.
constexpr size_t kPrinterBlockBytes = 2048;
constexpr size_t kFileBlockBytes = std::numeric_limits<size_t>::max();
constexpr size_t kFileReserveBytes = 4 * 1024 * 1024;

}  // namespace

bool ByteOutput::BeginBlock(const ProfileLine&) {
  if (lineFeedBeforeBlock_) buffer_ += '\n';
  return failure_.ok();
}

bool ByteOutput::Row(std::string_view text, RowStyle) {
  buffer_ += text;
  buffer_ += "\r\n";
  if (buffer_.size() >= blockBytes_) return SendBuffer();
  return failure_.ok();
}

bool ByteOutput::SendBuffer() {
  if (!failure_.ok()) return false;
  if (buffer_.empty()) return true;
  failure_ = Send(buffer_);
  sentAny_ = true;
  buffer_.clear();
  return failure_.ok();
}

Status ByteOutput::Close() {
  SendBuffer();
  // The target is closed whatever happened before; the first failure is
  // the one the user is told about.
  const Status closed = CloseTarget();
  if (failure_.ok()) failure_ = closed;
  return failure_;
}

PrinterOutput::PrinterOutput(Printer& printer, int port, PrinterAbortCheck abort)
    : ByteOutput(kPrinterBlockBytes, true), printer_(printer), port_(port) {
  printer_.setAbortCheck(std::move(abort));
}

PrinterOutput::~PrinterOutput() {
  printer_.setAbortCheck({});
}

Status PrinterOutput::Send(std::string_view bytes) {
  return printer_.write(port_, bytes);
}

Status PrinterOutput::CloseTarget() {
  return printer_.finish(port_);
}

FileOutput::FileOutput(std::unique_ptr<File> file)
    : ByteOutput(kFileBlockBytes, false, kFileReserveBytes), file_(std::move(file)) {}

Status FileOutput::Send(std::string_view bytes) {
  return file_->write(bytes);
}

Status FileOutput::CloseTarget() {
  if (!file_) return Status::Ok();
  const Status closed = file_->close();
  file_.reset();
  return closed;
}

}  // namespace vel
