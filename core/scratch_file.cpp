#include "core/scratch_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace vel {
namespace {

// The classic code of a system failure while taking or growing the file.
int CodeOfErrno(int e) {
  switch (e) {
    case ENOENT:
    case ENOTDIR:
      return err::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return err::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return err::kDiskFull;
    case EIO:
      return err::kDeviceIo;
    case ENAMETOOLONG:
      return err::kBadFileName;
    default:
      return err::kPathFileAccess;
  }
}

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  if (directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

// True when `path` still names the file open on `fd`. The copy that held the
// lock before us may have deleted the file between our open and our flock;
// the lock on that orphan would protect nothing.
bool StillNamed(int fd, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  if (fstat(fd, &opened) != 0 || stat(path.c_str(), &named) != 0) return false;
  return opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

std::string ScratchFile::FileName(int n) {
  if (n == 0) return "VEL72KRT.TMP";
  if (n < 1 || n >= kNameCount) return "";
  return "VEL72K0" + std::to_string(n) + ".TMP";
}

Result<std::unique_ptr<ScratchFile>> ScratchFile::Open(const std::string& directory,
                                                       AllocateFn allocate) {
  if (allocate == nullptr) allocate = &posix_fallocate;
  // A few retries per name cover a file deleted under us by its last owner.
  constexpr int kAttemptsPerName = 4;
  for (int n = 0; n < kNameCount; ++n) {
    const std::string path = JoinPath(directory, FileName(n));
    for (int attempt = 0; attempt < kAttemptsPerName; ++attempt) {
      const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
      if (fd < 0) return Status::Fail(CodeOfErrno(errno));
      if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        close(fd);
        if (e == EWOULDBLOCK) break;  // another copy runs on this name
        return Status::Fail(CodeOfErrno(e));
      }
      if (!StillNamed(fd, path)) {
        close(fd);
        continue;
      }
      // Emptied in place rather than deleted and created again: the name
      // never disappears while we hold it, so no other copy can slip in.
      struct stat info {};
      if (fstat(fd, &info) != 0 || (info.st_size > 0 && ftruncate(fd, 0) != 0)) {
        const int e = errno;
        close(fd);
        return Status::Fail(CodeOfErrno(e));
      }
      return std::unique_ptr<ScratchFile>(new ScratchFile(fd, path, allocate));
    }
  }
  return Status::Fail(err::kPathFileAccess);
}

ScratchFile::ScratchFile(int fd, std::string path, AllocateFn allocate)
    : fd_(fd), path_(std::move(path)), allocate_(allocate) {}

ScratchFile::~ScratchFile() {
  if (fd_ >= 0) close(fd_);
}

bool ScratchFile::FoundCutShort() {
  struct stat info {};
  if (fstat(fd_, &info) == 0 && info.st_size < size_) damaged_ = true;
  return damaged_;
}

Status ScratchFile::Damage() {
  damaged_ = true;
  return Status::Fail(err::kInputPastEnd);
}

Status ScratchFile::Write(int record, const ScratchRecord& bytes) {
  return WriteRecords(record, bytes);
}

Status ScratchFile::Read(int record, ScratchRecord& bytes) {
  // Read aside: a record cut short under us leaves the caller's bytes as
  // they were.
  ScratchRecord read;
  const Status status = ReadRecords(record, read);
  if (status.ok()) bytes = read;
  return status;
}

Status ScratchFile::Grow(off_t end) {
  // The file grows by blocks of records: one allocation per record would
  // make loading a large survey many times slower. Near a full disk the
  // exact end is tried before giving up.
  const off_t block = static_cast<off_t>(kGrowRecords) * kRecordBytes;
  const off_t limit = static_cast<off_t>(kMaxRecords) * kRecordBytes;
  const off_t target = std::min(limit, (end + block - 1) / block * block);
  int e = allocate_(fd_, size_, target - size_);
  off_t grown = target;
  if (e != 0 && target != end) {
    e = allocate_(fd_, size_, end - size_);
    grown = end;
  }
  if (e != 0) return Status::Fail(CodeOfErrno(e));
  size_ = grown;
  return Status::Ok();
}

bool ScratchFile::ValidRun(int first, size_t bytes) const {
  if (fd_ < 0 || first < 1 || first > kMaxRecords || bytes % kRecordBytes != 0) return false;
  const size_t count = bytes / kRecordBytes;
  return count <= static_cast<size_t>(kMaxRecords - first + 1);
}

Status ScratchFile::WriteRecords(int first, std::span<const uint8_t> bytes) {
  if (!ValidRun(first, bytes.size())) return Status::Fail(err::kBadFileNameNumber);
  if (bytes.empty()) return Status::Ok();
  // Writing into a cut file would fill the lost part with a hole of zeros
  // that then reads back as data.
  if (FoundCutShort()) return Damage();
  const off_t start = static_cast<off_t>(first - 1) * kRecordBytes;
  const off_t end = start + static_cast<off_t>(bytes.size());
  if (end > size_) {
    if (Status grown = Grow(end); !grown.ok()) return grown;
  }
  const ssize_t n = pwrite(fd_, bytes.data(), bytes.size(), start);
  if (n < 0) return Status::Fail(CodeOfErrno(errno));
  if (static_cast<size_t>(n) != bytes.size()) return Status::Fail(err::kDiskFull);
  return Status::Ok();
}

Status ScratchFile::ReadRecords(int first, std::span<uint8_t> bytes) {
  if (!ValidRun(first, bytes.size())) return Status::Fail(err::kBadFileNameNumber);
  if (damaged_) return Status::Fail(err::kInputPastEnd);
  const off_t start = static_cast<off_t>(first - 1) * kRecordBytes;
  // Records past the end of the file read as zeros. Read straight into the
  // caller's bytes: the redraw reads every point of the store this way.
  const off_t inFile = std::clamp<off_t>(size_ - start, 0, static_cast<off_t>(bytes.size()));
  if (inFile > 0) {
    const ssize_t n = pread(fd_, bytes.data(), static_cast<size_t>(inFile), start);
    if (n < 0) return Status::Fail(CodeOfErrno(errno));
    // Short of records we wrote: the file was cut under us.
    if (n != inFile) return Damage();
  }
  std::fill(bytes.begin() + inFile, bytes.end(), uint8_t{0});
  return Status::Ok();
}

bool ScratchFile::TakeDamageNews() {
  if (!damaged_ || damageTold_) return false;
  damageTold_ = true;
  return true;
}

Status ScratchFile::Empty() {
  if (fd_ < 0) return Status::Fail(err::kBadFileNameNumber);
  if (ftruncate(fd_, 0) != 0) return Status::Fail(CodeOfErrno(errno));
  size_ = 0;
  damaged_ = false;
  damageTold_ = false;
  return Status::Ok();
}

void ScratchFile::CloseAndDelete() {
  if (fd_ < 0) return;
  unlink(path_.c_str());
  close(fd_);
  fd_ = -1;
  size_ = 0;
}

}  // namespace vel
