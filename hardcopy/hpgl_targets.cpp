/*
 * Implements the destinations of an HPGL stream behind the HpglOutput interface. The port classes
 * pass each line on at once, so their errors show while the plot runs. The file classes collect
 * the lines in memory and touch the contents of the file in close(), so an output destroyed
 * without close() writes nothing. The Open functions pick the class and report what can be found
 * out before plotting.
 */
#include "hardcopy/hpgl_targets.h"

#include "core/number_text.h"

namespace vel {
namespace {

class SerialPlotter final : public HpglOutput {
 public:
  SerialPlotter(std::unique_ptr<SerialPort> port, int answerMs)
      : port_(std::move(port)), answerMs_(answerMs) {}
  Status writeLine(std::string_view line) override {
    std::string bytes(line);
    bytes += "\r\n";
    return port_->write(bytes, false);
  }
  Result<int> askFreeBuffer() override {
    // The query goes out without CR LF, and a failed write or a missing answer ends the handshake
    // with that status. The answer is read as text, so "1024" becomes 1024.
    if (Status st = port_->write(kBufferQuery, false); !st.ok()) return st;
    Result<std::string> answer = port_->readItem(answerMs_);
    if (!answer.ok()) return answer.status();
    return static_cast<int>(RoundToInt16(LeadingNumber(*answer)));
  }
  // Lines are written as they come, so nothing is pending; the port is released with this object.
  Status close() override { return Status::Ok(); }

 private:
  std::unique_ptr<SerialPort> port_;
  int answerMs_;
};

class PrinterPlotter final : public HpglOutput {
 public:
  // The printer is borrowed, not owned, and must outlive this object.
  PrinterPlotter(Printer& printer, int port) : printer_(printer), port_(port) {}
  Status writeLine(std::string_view line) override {
    std::string bytes(line);
    bytes += "\r\n";
    return printer_.write(port_, bytes);
  }
  // A printer port sends and never answers.
  Result<int> askFreeBuffer() override { return Status::Fail(err::kBadFileMode); }
  Status close() override { return printer_.finish(port_); }

 private:
  Printer& printer_;
  int port_;
};

// Collects the stream; the file gets it when the output closes.
class CollectedStream : public HpglOutput {
 public:
  Status writeLine(std::string_view line) override {
    stream_ += line;
    stream_ += "\r\n";
    // Collecting cannot fail here; a full or failing disk is noticed in close().
    return Status::Ok();
  }

 protected:
  std::string stream_;
};

class HpglFile final : public CollectedStream {
 public:
  explicit HpglFile(std::unique_ptr<File> file) : file_(std::move(file)) {}
  // A file cannot answer the buffer query.
  Result<int> askFreeBuffer() override { return Status::Fail(err::kInputPastEnd); }
  Status close() override {
    // With nothing collected the file is not written to. It is closed even when appending failed,
    // and the failure of appending is the one reported.
    Status st = stream_.empty() ? Status::Ok() : file_->appendWhole(stream_);
    Status closed = file_->close();
    return st.ok() ? closed : st;
  }

 private:
  std::unique_ptr<File> file_;
};

class VectorFile final : public CollectedStream {
 public:
  VectorFile(Files& files, std::string name, VectorFormat format)
      : files_(files), name_(std::move(name)), format_(format) {}
  // A picture has no buffer to wait for.
  Result<int> askFreeBuffer() override { return kPlotterBufferNeeded; }
  Status close() override {
    // The stream is read back into strokes and labels and painted from those. If painting fails,
    // the function returns before replaceWhole and the file's contents are not replaced.
    Result<std::string> bytes = PaintVectorFile(ReadHpglDrawing(stream_), format_);
    if (!bytes.ok()) return bytes.status();
    return files_.replaceWhole(name_, *bytes);
  }

 private:
  Files& files_;
  std::string name_;
  VectorFormat format_;
};

}  // namespace

Result<std::unique_ptr<HpglOutput>> OpenPlotterPort(Platform& platform, const std::string& port,
                                                    int answerMs) {
  // Any name other than these two is opened as a serial port, with the settings added to it:
  // "COM1:" becomes "COM1:9600,S,7,1,...". A printer port is not tried here, so its errors appear
  // with the first write.
  if (port == "LPT1:" || port == "LPT2:") {
    return std::unique_ptr<HpglOutput>(
        std::make_unique<PrinterPlotter>(platform.printer, port == "LPT1:" ? 1 : 2));
  }
  Result<std::unique_ptr<SerialPort>> serial = platform.serial.open(port + kPlotterSerialSettings);
  if (!serial.ok()) return serial.status();
  return std::unique_ptr<HpglOutput>(std::make_unique<SerialPlotter>(std::move(*serial), answerMs));
}

Result<std::unique_ptr<HpglOutput>> OpenHpglFile(Files& files, const std::string& name) {
  Result<std::unique_ptr<File>> file = files.open(name, OpenMode::kAppend);
  if (!file.ok()) return file.status();
  return std::unique_ptr<HpglOutput>(std::make_unique<HpglFile>(std::move(*file)));
}

Result<std::unique_ptr<HpglOutput>> OpenVectorFile(Files& files, const std::string& name,
                                                   VectorFormat format) {
  // Opened now so a missing folder or a refused name is told before the
  // plot, not after it; the file is then written whole.
  Result<std::unique_ptr<File>> file = files.open(name, OpenMode::kAppend);
  if (!file.ok()) return file.status();
  (*file)->close();
  // The trial handle is closed by now, as close() replaces the file by its name. Append mode did
  // not truncate the file, so an existing picture lasts until then.
  return std::unique_ptr<HpglOutput>(std::make_unique<VectorFile>(files, name, format));
}

}  // namespace vel
