#pragma once
// The listing as bytes: rows ended by CR LF, gathered into blocks (a file's
// whole listing into one) so a large listing costs few writes. The printer gets a line feed before
// each line's block; a file is written like the printer otherwise.

#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/printer.h"
#include "textout/listing_output.h"

namespace vel {

class ByteOutput : public ListingOutput {
 public:
  bool BeginBlock(const ProfileLine& line) override;
  bool Row(std::string_view text, RowStyle style) override;
  Status Close() override;
  Status failure() const override { return failure_; }
  /// True once any byte has gone out.
  bool sentAny() const { return sentAny_; }

 protected:
  ByteOutput(size_t blockBytes, bool lineFeedBeforeBlock, size_t reserveBytes = 0)
      : blockBytes_(blockBytes), lineFeedBeforeBlock_(lineFeedBeforeBlock) {
    buffer_.reserve(reserveBytes);
  }
  virtual Status Send(std::string_view bytes) = 0;
  virtual Status CloseTarget() = 0;

 private:
  bool SendBuffer();

  std::string buffer_;
  size_t blockBytes_;
  bool lineFeedBeforeBlock_;
  bool sentAny_ = false;
  Status failure_;
};

/// The listing on a printer port; the job ends at Close(). While it lives,
/// a write that waits for the printer asks `abort` (err::kAborted when true).
class PrinterOutput final : public ByteOutput {
 public:
  PrinterOutput(Printer& printer, int port, PrinterAbortCheck abort = {});
  ~PrinterOutput() override;
  PrinterOutput(const PrinterOutput&) = delete;
  PrinterOutput& operator=(const PrinterOutput&) = delete;
  int pollEvery() const override { return 50; }

 private:
  Status Send(std::string_view bytes) override;
  Status CloseTarget() override;

  Printer& printer_;
  int port_;
};

/// The listing in a file opened for output by the caller.
class FileOutput final : public ByteOutput {
 public:
  explicit FileOutput(std::unique_ptr<File> file);
  int pollEvery() const override { return 1000; }

 private:
  Status Send(std::string_view bytes) override;
  Status CloseTarget() override;

  std::unique_ptr<File> file_;
};

}  // namespace vel
