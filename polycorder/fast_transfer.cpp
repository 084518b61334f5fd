/*
 * Runs one fast transfer over the serial port and hands the copied files to ConvertCopiedFiles.
 * Run loops over names: the requested one first, then, under "ALL", those NextName takes from the
 * directory just received. Request sends a name, reads the count in the reply and goes on to
 * NoConnection, NotFound or Receive; the Step it sets tells Run to continue, stop or convert,
 * while port and disk failures travel back as Status. CopyState brings the port and names in and
 * takes the copied, missing and other-instrument lists out.
 */
#include "polycorder/fast_transfer.h"

#include "core/number_text.h"
#include "platform/keyboard.h"
#include "polycorder/copy_conversion.h"
#include "polycorder/serial_wait.h"

namespace vel {

namespace {

constexpr SpeakerTone kLineTone{50, 1};
constexpr SpeakerTone kNoAnswerTone{100, 2};
constexpr const char* kEndName = "XXXXX????";
constexpr double kDirectoryWaitS = 10;
constexpr double kFileWaitS = 5;
constexpr int kReplyLength = 10;
constexpr double kSilenceS = 1.0;

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// How a request ended.
enum class Step { kNext, kStop, kConvert };

class Transfer {
 public:
  Transfer(Vel72k& program, CopyState& state)
      : p_(program), kit_(program.kit), files_(program.platform.files), s_(state) {}

  Status Run() {
    // Must come before any file is received: the list of copied files is opened for appending, so
    // names left from an earlier transfer would be joined to the new ones.
    RemoveCopyTemporaries(files_);
    Result<std::unique_ptr<SerialPort>> opened =
        p_.platform.serial.open(s_.port + ":9600,N,8,1,RS,DS,LEN=512");
    if (!opened.ok()) return opened.status();
    port_ = std::move(*opened);
    in_ = std::make_unique<ReceiveBuffer>(p_.platform.clock, *port_);
    if (Status st = Discard(); !st.ok()) return st;
    std::string name = s_.requested;
    for (bool first = true;; first = false) {
      if (!first && !NextName(name)) return Finish();
      Step step = Step::kStop;
      if (Status st = Request(name, first, step); !st.ok()) return st;
      // Ok because the screen has already told the user, or the user pressed Esc. No conversion
      // follows, not even for files already copied under "ALL".
      if (step == Step::kStop) return Status::Ok();
      if (step == Step::kConvert) return Finish();
    }
  }

 private:
  Status Discard() { return in_->TakeAll().status(); }

  // The buffer was built on *port_, so it goes first.
  void ClosePort() {
    in_.reset();
    port_.reset();
  }

  // The next name of the directory copy; false at its end.
  bool NextName(std::string& name) {
    // The names are known only after the first request has brought the directory, so the box is
    // drawn here, on the first call.
    if (!listShown_) ShowDirectory();
    for (;;) {
      kit_.SetTextColour(colour::kBlack, colour::kLightGrey);
      kit_.ShowCentred("Looking for next file", 24);
      kit_.SetTextColour(colour::kLightGrey, colour::kBlack);
      // Running past the last entry counts as the end mark "&", so a directory copy without one
      // still ends the loop.
      const std::string entry = nextEntry_ < entries_.size() ? entries_[nextEntry_++] : "&";
      kit_.Beep(kLineTone);
      p_.platform.clock.sleep(1);
      // A blank entry is skipped; it must not reach the port as a request.
      if (Trim(entry).empty()) continue;
      if (entry.starts_with("&")) {
        // Tells the dump program that the transfer is over.
        port_->write(kEndName, true);
        return false;
      }
      name = Trim(entry);
      return true;
    }
  }

  void ShowDirectory() {
    listShown_ = true;
    std::vector<std::string> names;
    for (const std::string& e : entries_) {
      if (e.starts_with("&")) break;
      if (!Trim(e).empty()) names.push_back(Trim(e));
    }
    const std::vector<std::string> lines = PackNames(names, 60);
    // At most ten lines fit the box; names beyond them are still transferred. Three lines take
    // rows 6 to 8 and put the bottom of the box on row 10.
    const int shown = static_cast<int>(std::min<size_t>(lines.size(), 10));
    kit_.DrawSingleBox(4, 5, 7 + shown, 75);
    kit_.ShowCentred("Files to be transferred:", 5);
    for (int i = 0; i < shown; ++i) kit_.ShowCentred(lines[static_cast<size_t>(i)], 6 + i);
  }

  Status Request(const std::string& name, bool first, Step& step) {
    // Only the first request under "ALL" fetches the directory; later names, and a single
    // requested file, are data files.
    const bool directory = first && s_.all();
    if (Status st = Discard(); !st.ok()) return st;
    if (Status st = port_->write(name, true); !st.ok()) return st;
    int n = 0;
    if (Status st = AwaitReply(directory ? kDirectoryWaitS : kFileWaitS, n); !st.ok()) return st;
    if (n == 0) return NoConnection(step);
    if (n == -1) return NotFound(name, first, directory, step);
    kit_.Beep(kLineTone);
    std::string diskFile = s_.all() ? PolycorderDiskName(name) : s_.diskFile;
    // The directory goes to a fixed temporary file, so there is no name to confirm. For a data
    // file the question comes before the lines are asked for, and Esc ends the whole transfer.
    if (!directory && !ConfirmDiskFile(diskFile)) {
      step = Step::kStop;
      ClosePort();
      return Status::Ok();
    }
    // The count serves only the "of" figure on the screen; the end of the lines is found by
    // silence, not by counting.
    if (Status st = Receive(name, diskFile, directory, directory ? n - 1 : n); !st.ok()) return st;
    step = (s_.all()) ? Step::kNext : Step::kConvert;
    if (!s_.all()) convertedDisk_ = diskFile;
    return Status::Ok();
  }

  Status AwaitReply(double timeoutS, int& n) {
    Result<int> waited = in_->WaitFor(kReplyLength, timeoutS, [this](double elapsed) {
      kit_.PrintAt(22, 26, "Confirming communication " + FormatPicture(elapsed, "##.##"));
    });
    if (!waited.ok()) return waited.status();
    Result<std::string> reply = in_->TakeAll();
    if (!reply.ok()) return reply.status();
    // What WaitFor returns is checked for failure only: a reply shorter than ten characters is
    // still read for its number. Request takes 0 as no connection and -1 as file not found.
    n = static_cast<int>(RoundHalfEven(LeadingNumber(*reply)));
    kit_.ClearRows(20, 22);
    kit_.ClearRow(24, 1);
    return Status::Ok();
  }

  // The ending of a transfer that found no partner or no file.
  void EndWithKey(Step& step) {
    ClosePort();
    step = Step::kStop;
    kit_.SetTextColour(colour::kBlack + 16, colour::kLightGrey);
    kit_.ShowCentred("  any key to continue...  ", 24);
    kit_.SetTextColour(colour::kLightGrey, colour::kBlack);
    p_.platform.keyboard.read();
    kit_.ClearRow(24, 1);
  }

  Status NoConnection(Step& step) {
    kit_.Beep(kNoAnswerTone);
    kit_.ShowCentred(" NO CONNECTION", 20);
    kit_.ShowCentred("Check RS232 cable, check if the logger is ON and DUMP72K is running", 21);
    kit_.ShowCentred("(If it is running, re-start DUMP72K in the logger)", 22);
    EndWithKey(step);
    return Status::Ok();
  }

  // A missing directory or single file ends the transfer after a key. A listed file that is
  // missing is noted in the state, and the loop moves on after two seconds.
  Status NotFound(const std::string& name, bool first, bool directory, Step& step) {
    kit_.Beep(kNoAnswerTone);
    if (directory) {
      kit_.ShowCentred("File DIRFILE does not exist in the Polycorder", 20);
      kit_.ShowCentred("Files have to be transferred one by one", 21);
      kit_.ShowCentred("Check directory of the Polycorder using Mode 4-1", 22);
      EndWithKey(step);
    } else if (!first) {
      kit_.SetTextColour(colour::kBlack, colour::kLightGrey);
      kit_.ShowCentred("File not found, please wait...", 24);
      kit_.SetTextColour(colour::kLightGrey, colour::kBlack);
      s_.missing.push_back(name);
      p_.platform.clock.sleep(2);
      kit_.ClearRow(24, 1);
      step = Step::kNext;
    } else {
      kit_.ShowCentred("File " + name + " does not exist in the Polycorder", 21);
      kit_.ShowCentred("Check directory of the Polycorder using Mode 4-1", 22);
      EndWithKey(step);
    }
    return Status::Ok();
  }

  // The disk file may be overwritten, or another name is given; false
  // after Esc.
  bool ConfirmDiskFile(std::string& diskFile) {
    for (;;) {
      // A file that is absent or holds at most two bytes is taken without asking, unless its name
      // is reserved for a working file.
      if (FileLength(files_, diskFile) <= 2 && !NamesReserved(diskFile)) return true;
      std::string answer;
      if (!AskOverwrite(kit_, p_.platform.keyboard, diskFile, "Do not give an extension name",
                        answer)) {
        return false;
      }
      // An empty answer agrees to overwriting, but a reserved name is refused even then and the
      // question returns.
      if (answer.empty()) {
        if (!NamesReserved(diskFile)) return true;
        continue;
      }
      // "SITE1.DAT" becomes "SITE1"; the loop then checks the new name like the first one.
      diskFile = answer.substr(0, answer.find('.'));
    }
  }

  bool NamesReserved(const std::string& name) {
    return NamesCopyTemporary(name) || NamesScratchFileOf(p_, name);
  }

  Status Receive(const std::string& name, const std::string& diskFile, bool directory, int n) {
    // The output is opened before the 10 is sent, so a disk that refuses the file stops the
    // transfer before any line comes. Discard then clears old characters that would pass for the
    // first line.
    Result<std::unique_ptr<File>> out = OpenOutput(name, diskFile, directory);
    if (!out.ok()) return out.status();
    file_ = std::move(*out);
    if (Status st = Discard(); !st.ok()) return st;
    if (Status st = port_->write(" 10 ", true); !st.ok()) return st;
    kit_.SetTextColour(colour::kBlack, colour::kLightGrey);
    kit_.ShowCentred("Transmitting data", 24);
    kit_.SetTextColour(colour::kLightGrey, colour::kBlack);
    // The text before the five blanks is 18 characters long, so the blanks start at column 26 + 18
    // = 44, where ReceiveLines prints the running count.
    kit_.PrintAt(
        21, 26,
        "Transmitting Line " + std::string(5, ' ') + " of" + NumberOutput(static_cast<float>(n)));
    if (!directory) {
      if (Status st = WriteLine("DAT:" + p_.platform.clock.date().substr(6, 4)); !st.ok()) {
        return st;
      }
      if (Status st = WriteLine(name); !st.ok()) return st;
    }
    if (Status st = ReceiveLines(directory); !st.ok()) return st;
    return EndOfFile(name, directory);
  }

  Result<std::unique_ptr<File>> OpenOutput(const std::string& name, const std::string& diskFile,
                                           bool directory) {
    if (directory) {
      kit_.PrintAt(20, 26, "Transferred DIRFILE");
      return files_.open(kDirectoryCopy, OpenMode::kOutput);
    }
    // The disk name goes into the list before the lines arrive; s_.copied gets the Polycorder's
    // own name only after the file is closed.
    Result<std::unique_ptr<File>> list = files_.open(kCopiedList, OpenMode::kAppend);
    if (!list.ok()) return list.status();
    if (Status st = (*list)->write(diskFile + "\r\n"); !st.ok()) return st;
    (*list)->close();
    kit_.ClearRows(20, 20);
    kit_.ShowCentred("Transferred file " + name + " to " + diskFile, 20);
    return files_.open(diskFile, OpenMode::kOutput);
  }

  Status WriteLine(const std::string& line) { return file_->write(line + "\r\n"); }

  Status ReceiveLines(bool directory) {
    // The least number of characters that must be waiting before a line is read; FirstLine changes
    // it to suit the data file.
    int m = directory ? 10 : 13;
    for (int count = 1;; ++count) {
      Result<int> waited = in_->WaitFor(m, kSilenceS);
      if (!waited.ok()) return waited.status();
      // Fewer characters than a line needs within the silence time means the end. They stay in the
      // buffer for EndOfFile.
      if (*waited < m) return Status::Ok();
      Result<std::string> item = in_->ReadItem(kSilenceS);
      if (!item.ok()) return item.status();
      kit_.PrintAt(21, 44, NumberOutput(static_cast<float>(count)).substr(0, 5));
      const std::string line = CleanReceivedLine(*item);
      if (count == 1 && !directory) {
        if (Status st = FirstLine(line, m); !st.ok()) return st;
      } else if (Status st = WriteLine(line); !st.ok()) {
        return st;
      }
    }
  }

  // The first line of a data file: the header word, the line threshold and
  // the instrument that wrote it.
  Status FirstLine(const std::string& line, int& m) {
    const std::string word = CopiedHeaderWord(line);
    // "$G" as the start and "S" as the fifth character give 17 - 5 = 12; without either the
    // threshold stays 13.
    m = line.starts_with("$G") ? 17 : 13;
    if (line.size() >= 5 && line[4] == 'S') m -= 5;
    if (line.size() >= 3) {
      for (const char* code : kOtherInstrumentCodes) {
        // A first line starting "$31" adds "31 ". Codes add up over the files of a transfer and
        // may repeat.
        if (line.compare(1, 2, code) == 0) s_.otherInstruments += std::string(code) + " ";
      }
    }
    if (Status st = WriteLine(word); !st.ok()) return st;
    // With "$G" or "$S" the word takes the place of the received line. Otherwise that line is kept
    // as data below the word.
    return word == "TR72K" ? WriteLine(line) : Status::Ok();
  }

  Status EndOfFile(const std::string& name, bool directory) {
    Result<std::string> rest = in_->TakeAll();
    if (!rest.ok()) return rest.status();
    const std::string leftover = CleanReceivedLine(*rest);
    // A single leftover character is dropped; anything longer is kept as a last line.
    if (leftover.size() > 1) {
      if (Status st = WriteLine(leftover); !st.ok()) return st;
    }
    kit_.Beep(kLineTone);
    // This mark ends the records for the conversion and, in the directory copy, the names for
    // NextName.
    if (Status st = WriteLine("&"); !st.ok()) return st;
    // Closed before the 10 acknowledges the file, so a failing close is reported first;
    // LoadDirectory also needs the file complete to read it back.
    if (Status st = file_->close(); !st.ok()) return st;
    file_.reset();
    if (Status st = port_->write(" 10 ", true); !st.ok()) return st;
    kit_.ClearRows(20, 22);
    kit_.ClearRow(24, 1);
    if (directory) return LoadDirectory();
    s_.copied.push_back(name);
    return Status::Ok();
  }

  Status LoadDirectory() {
    Result<std::unique_ptr<File>> in = files_.open(kDirectoryCopy, OpenMode::kInput);
    if (!in.ok()) return in.status();
    for (std::string line; (*in)->readLine(line).ok();) entries_.push_back(line);
    return Status::Ok();
  }

  Status Finish() {
    // The port is not needed for the conversion and is released before it starts.
    ClosePort();
    return ConvertCopiedFiles(p_, s_, s_.all() ? std::string() : convertedDisk_);
  }

  Vel72k& p_;
  ConsoleKit& kit_;
  Files& files_;
  CopyState& s_;
  // Declared before in_, so that on destruction the buffer goes before the port it reads.
  std::unique_ptr<SerialPort> port_;
  std::unique_ptr<ReceiveBuffer> in_;  // what has come on port_
  std::unique_ptr<File> file_;
  std::vector<std::string> entries_;
  size_t nextEntry_ = 0;
  bool listShown_ = false;
  std::string convertedDisk_;
};

}  // namespace

std::string CopiedHeaderWord(const std::string& firstLine) {
  if (firstLine.starts_with("$G")) return "GP72K";
  if (firstLine.starts_with("$S")) return "RT72K";
  return "TR72K";
}

std::string CleanReceivedLine(const std::string& line) {
  std::string text = line;
  // Only a bar in the very first place goes: "| 12 " gives "12", while " |12" keeps its bar.
  if (!text.empty() && text.front() == '|') text.erase(0, 1);
  // The leftovers at the end may hold line ends of their own.
  const size_t first = text.find_first_not_of(" \r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \r\n") - first + 1);
}

std::string PolycorderDiskName(const std::string& name) {
  // "C:\DATA\F1" gives "F1"; "A:" leaves nothing and becomes "NONAME", as do "." and "..".
  const size_t cut = name.find_last_of("\\/:");
  std::string bare = cut == std::string::npos ? name : name.substr(cut + 1);
  if (bare.empty() || bare == "." || bare == "..") bare = "NONAME";
  return bare;
}

Status FastTransfer(Vel72k& program, CopyState& state) {
  // The temporary Transfer is destroyed on return, which releases the port and an open file after
  // a failure too.
  return Transfer(program, state).Run();
}

}  // namespace vel
