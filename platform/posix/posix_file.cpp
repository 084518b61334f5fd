#include "platform/posix/posix_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vel {

namespace {

constexpr size_t kChunkBytes = 64 * 1024;
constexpr int kFieldOverflow = 50;
constexpr int kBadRecordNumber = 63;
constexpr int kEndOfText = 0x1A;  // Ctrl+Z: DOS editors ended text files with it
// Far above the longest record any of the files holds (a few hundred bytes),
// so that a file of one endless record cannot take all memory.
constexpr size_t kMaxRecordBytes = 256 * 1024;

bool IsBlank(int c) {
  return c == ' ' || c == '\t';
}
bool IsLineEnd(int c) {
  return c == '\r' || c == '\n';
}

void TrimTrailingBlanks(std::string& text) {
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
}

}  // namespace

PosixFile::PosixFile(OsCalls os, int fd, OpenMode mode, int recordLength, bool writable)
    : os_(std::move(os)),
      fd_(fd),
      mode_(mode),
      recordLength_(recordLength),
      writable_(writable && mode != OpenMode::kInput) {}

PosixFile::~PosixFile() {
  if (fd_ >= 0) (void)close();
}

bool PosixFile::readable() const {
  return mode_ == OpenMode::kInput || mode_ == OpenMode::kRandom || mode_ == OpenMode::kBinary;
}

Status PosixFile::closedStatus() const {
  return Status::Fail(failure_ != err::kNone ? failure_ : err::kBadFileNameNumber);
}

Status PosixFile::checkReadable() const {
  if (fd_ < 0) return closedStatus();
  if (!readable()) return Status::Fail(err::kBadFileMode);
  return Status::Ok();
}

Status PosixFile::fail(int code) {
  failure_ = code;
  writeBuffer_.clear();
  readBuffer_.clear();
  readPos_ = 0;
  if (fd_ >= 0) os_.close(fd_);
  fd_ = -1;
  return Status::Fail(code);
}

Status PosixFile::overlongRecord(std::string& text) {
  text.clear();
  return fail(err::kPathFileAccess);
}

Status PosixFile::fill() {
  if (Status st = writePending(); !st.ok()) return st;
  readBuffer_.erase(0, readPos_);
  readPos_ = 0;
  const size_t had = readBuffer_.size();
  readBuffer_.resize(had + kChunkBytes);
  ssize_t got = -1;
  do {
    got = os_.read(fd_, readBuffer_.data() + had, kChunkBytes);
  } while (got < 0 && errno == EINTR);
  const int savedErrno = errno;
  readBuffer_.resize(had + (got > 0 ? static_cast<size_t>(got) : 0));
  if (got < 0) return Status::Fail(ClassicCodeFromErrno(savedErrno, Access::kRead));
  return Status::Ok();
}

// A large read with nothing buffered goes from the file straight into
// `bytes`: through the buffer it would be zeroed, read and copied again.
Status PosixFile::readStraight(size_t count, std::string& bytes) {
  if (Status st = writePending(); !st.ok()) return st;
  readBuffer_.clear();
  readPos_ = 0;
  size_t have = bytes.size();
  while (have < count) {
    // Room as far as the string has it, at least a chunk: a read that
    // finds the end zeroes no more than that.
    bytes.resize(std::min(count, std::max(bytes.capacity(), have + kChunkBytes)));
    const ssize_t got = os_.read(fd_, bytes.data() + have, bytes.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int savedErrno = errno;
      bytes.resize(have);
      return Status::Fail(ClassicCodeFromErrno(savedErrno, Access::kRead));
    }
    if (got == 0) break;
    have += static_cast<size_t>(got);
  }
  bytes.resize(have);
  if (bytes.empty()) return Status::Fail(err::kInputPastEnd);
  return Status::Ok();
}

Status PosixFile::peek(int& byte) {
  if (readPos_ >= readBuffer_.size()) {
    if (Status st = fill(); !st.ok()) return st;
  }
  byte = readPos_ < readBuffer_.size() ? static_cast<unsigned char>(readBuffer_[readPos_]) : -1;
  if (byte == kEndOfText && mode_ == OpenMode::kInput) byte = -1;
  return Status::Ok();
}

Status PosixFile::takeLineEnd() {
  int c = -1;
  if (Status st = peek(c); !st.ok()) return st;
  if (c == '\n') {
    take();
  } else if (c == '\r') {
    take();
    if (Status st = peek(c); !st.ok()) return st;
    if (c == '\n') take();
  }
  return Status::Ok();
}

Status PosixFile::readLine(std::string& line) {
  if (Status st = checkReadable(); !st.ok()) return st;
  int c = -1;
  if (Status st = peek(c); !st.ok()) return st;
  if (c < 0) return Status::Fail(err::kInputPastEnd);
  line.clear();
  // Whole runs of the buffer at a time: loading a large survey reads tens of
  // thousands of records, and a byte-by-byte loop was most of its time.
  const bool endsAtCtrlZ = mode_ == OpenMode::kInput;
  while (true) {
    if (readPos_ >= readBuffer_.size()) {
      if (Status st = fill(); !st.ok()) return st;
      if (readBuffer_.empty()) return Status::Ok();
    }
    const char* begin = readBuffer_.data() + readPos_;
    const char* end = readBuffer_.data() + readBuffer_.size();
    const char* stop = std::find_if(begin, end, [endsAtCtrlZ](char ch) {
      return IsLineEnd(ch) || (endsAtCtrlZ && ch == kEndOfText);
    });
    line.append(begin, stop);
    readPos_ += static_cast<size_t>(stop - begin);
    if (line.size() > kMaxRecordBytes) return overlongRecord(line);
    if (stop == end) continue;
    if (*stop == kEndOfText) return Status::Ok();
    return takeLineEnd();
  }
}

Status PosixFile::readItem(std::string& item) {
  if (Status st = checkReadable(); !st.ok()) return st;
  int c = -1;
  // Blanks and line ends before an item are skipped, so items may stand one
  // per line as well as side by side with commas.
  while (true) {
    if (Status st = peek(c); !st.ok()) return st;
    if (c < 0) return Status::Fail(err::kInputPastEnd);
    if (!IsBlank(c) && !IsLineEnd(c)) break;
    take();
  }
  item.clear();
  if (c == '"') {
    take();
    while (true) {
      if (Status st = peek(c); !st.ok()) return st;
      if (c < 0) return Status::Ok();
      take();
      if (c == '"') break;
      item.push_back(static_cast<char>(c));
      if (item.size() > kMaxRecordBytes) return overlongRecord(item);
    }
    while (true) {
      if (Status st = peek(c); !st.ok()) return st;
      if (!IsBlank(c)) break;
      take();
    }
    if (c == ',') {
      take();
      return Status::Ok();
    }
    return takeLineEnd();
  }
  while (true) {
    if (Status st = peek(c); !st.ok()) return st;
    if (c < 0) break;
    if (c == ',') {
      take();
      break;
    }
    if (IsLineEnd(c)) {
      if (Status st = takeLineEnd(); !st.ok()) return st;
      break;
    }
    item.push_back(static_cast<char>(c));
    take();
    if (item.size() > kMaxRecordBytes) return overlongRecord(item);
  }
  TrimTrailingBlanks(item);
  return Status::Ok();
}

Status PosixFile::read(size_t count, std::string& bytes) {
  if (Status st = checkReadable(); !st.ok()) return st;
  bytes.clear();
  while (bytes.size() < count) {
    if (readPos_ >= readBuffer_.size()) {
      if (count - bytes.size() >= kChunkBytes) return readStraight(count, bytes);
      if (Status st = fill(); !st.ok()) return st;
      if (readBuffer_.empty()) break;
    }
    const size_t n = std::min(count - bytes.size(), readBuffer_.size() - readPos_);
    bytes.append(readBuffer_, readPos_, n);
    readPos_ += n;
  }
  if (bytes.empty() && count > 0) return Status::Fail(err::kInputPastEnd);
  return Status::Ok();
}

bool PosixFile::atEnd() {
  if (!checkReadable().ok()) return true;
  int c = -1;
  return !peek(c).ok() || c < 0;
}

Status PosixFile::dropReadAhead() {
  const size_t ahead = readBuffer_.size() - readPos_;
  readBuffer_.clear();
  readPos_ = 0;
  if (ahead == 0) return Status::Ok();
  if (os_.lseek(fd_, -static_cast<off_t>(ahead), SEEK_CUR) < 0) {
    return fail(ClassicCodeFromErrno(errno, Access::kRead));
  }
  return Status::Ok();
}

Status PosixFile::writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = os_.write(fd_, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return fail(ClassicCodeFromErrno(errno, Access::kWrite));
    if (put == 0) return fail(err::kDiskFull);  // no progress: the device is full
    bytes.remove_prefix(static_cast<size_t>(put));
    unsynced_ = true;
  }
  return Status::Ok();
}

Status PosixFile::writePending() {
  if (writeBuffer_.empty()) return Status::Ok();
  std::string pending;
  pending.swap(writeBuffer_);
  return writeAll(pending);
}

Status PosixFile::write(std::string_view bytes) {
  if (fd_ < 0) return closedStatus();
  if (mode_ == OpenMode::kInput) return Status::Fail(err::kBadFileMode);
  if (!writable_) return Status::Fail(err::kPermissionDenied);
  if (Status st = dropReadAhead(); !st.ok()) return st;
  // A whole file's text goes out as it is, without a copy into the buffer.
  if (writeBuffer_.empty() && bytes.size() >= kChunkBytes) return writeAll(bytes);
  writeBuffer_.append(bytes);
  if (writeBuffer_.size() >= kChunkBytes) return writePending();
  return Status::Ok();
}

Result<int64_t> PosixFile::length() {
  if (fd_ < 0) return closedStatus();
  struct stat info {};
  if (os_.fstat(fd_, &info) != 0) return Status::Fail(ClassicCodeFromErrno(errno, Access::kRead));
  const auto pending = static_cast<int64_t>(writeBuffer_.size());
  if (mode_ == OpenMode::kAppend) return static_cast<int64_t>(info.st_size) + pending;
  const off_t at = os_.lseek(fd_, 0, SEEK_CUR);
  if (at < 0) return static_cast<int64_t>(info.st_size);  // not seekable: what is on disk
  return std::max<int64_t>(info.st_size, static_cast<int64_t>(at) + pending);
}

Status PosixFile::seekTo(int64_t offset) {
  if (Status st = writePending(); !st.ok()) return st;
  readBuffer_.clear();
  readPos_ = 0;
  if (os_.lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
    return Status::Fail(ClassicCodeFromErrno(errno, Access::kRead));
  }
  return Status::Ok();
}

Status PosixFile::readRecord(int64_t n, std::string& bytes) {
  if (Status st = checkReadable(); !st.ok()) return st;
  if (n < 1) return Status::Fail(kBadRecordNumber);
  if (Status st = seekTo((n - 1) * recordLength_); !st.ok()) return st;
  bytes.assign(static_cast<size_t>(recordLength_), '\0');
  size_t have = 0;
  while (have < bytes.size()) {
    const ssize_t got = os_.read(fd_, bytes.data() + have, bytes.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Status::Fail(ClassicCodeFromErrno(errno, Access::kRead));
    if (got == 0) break;  // past the end: the rest stays zero bytes
    have += static_cast<size_t>(got);
  }
  return Status::Ok();
}

Status PosixFile::writeRecord(int64_t n, std::string_view bytes) {
  if (fd_ < 0) return closedStatus();
  if (mode_ == OpenMode::kInput) return Status::Fail(err::kBadFileMode);
  if (!writable_) return Status::Fail(err::kPermissionDenied);
  if (n < 1) return Status::Fail(kBadRecordNumber);
  if (static_cast<int64_t>(bytes.size()) > recordLength_) return Status::Fail(kFieldOverflow);
  if (Status st = seekTo((n - 1) * recordLength_); !st.ok()) return st;
  std::string record(bytes);
  record.resize(static_cast<size_t>(recordLength_), '\0');
  return writeAll(record);
}

Status PosixFile::flush() {
  if (fd_ < 0) return closedStatus();
  if (Status st = writePending(); !st.ok()) return st;
  if (!unsynced_) return Status::Ok();
  if (os_.fdatasync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
    // EINVAL/EROFS: a pipe or device that has nothing to sync.
    return fail(ClassicCodeFromErrno(errno, Access::kWrite));
  }
  unsynced_ = false;
  return Status::Ok();
}

Status PosixFile::close() {
  if (fd_ < 0) return failure_ != err::kNone ? Status::Fail(failure_) : Status::Ok();
  if (Status st = flush(); !st.ok()) return st;
  const int fd = fd_;
  fd_ = -1;
  if (os_.close(fd) != 0 && errno != EINTR) {
    failure_ = ClassicCodeFromErrno(errno, Access::kWrite);
    return Status::Fail(failure_);
  }
  return Status::Ok();
}

}  // namespace vel
