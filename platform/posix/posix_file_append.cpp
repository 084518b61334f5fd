// Appending whole records: a record cut short by a full disk would be read
// later as a wrong reading, with the next record run onto its fragment, so
// what cannot be written whole is taken off the file again.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/posix_file.h"

namespace vel {

Status PosixFile::appendWhole(std::string_view bytes) {
  if (fd_ < 0) return closedStatus();
  if (mode_ != OpenMode::kAppend) return Status::Fail(err::kBadFileMode);
  // Bytes still buffered go first, so the end found below is a record's end.
  if (Status st = flush(); !st.ok()) return st;
  struct stat info {};
  if (os_.fstat(fd_, &info) != 0) return fail(ClassicCodeFromErrno(errno, Access::kWrite));
  int code = err::kNone;
  // One call takes the whole as a rule; the rest of a short one is tried
  // again, and a call that takes nothing means the device is full.
  for (std::string_view rest = bytes; !rest.empty() && code == err::kNone;) {
    const ssize_t put = os_.write(fd_, rest.data(), rest.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      code = ClassicCodeFromErrno(errno, Access::kWrite);
    } else if (put == 0) {
      code = err::kDiskFull;
    } else {
      rest.remove_prefix(static_cast<size_t>(put));
    }
  }
  // EINVAL/EROFS: a pipe or device that has nothing to sync.
  if (code == err::kNone && !bytes.empty() && os_.fdatasync(fd_) != 0 && errno != EINVAL &&
      errno != EROFS) {
    code = ClassicCodeFromErrno(errno, Access::kWrite);
  }
  if (code == err::kNone) return Status::Ok();
  // Whatever part reached the file goes again (a pipe cannot be cut back,
  // and needs not be: nothing reads it as a file).
  (void)os_.ftruncate(fd_, info.st_size);
  return fail(code);
}

}  // namespace vel
