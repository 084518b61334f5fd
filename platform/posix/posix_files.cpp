#include "platform/posix/posix_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/posix/posix_file.h"
#include "platform/support/disk_names.h"

namespace vel {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxTempAttempts = 100;

std::vector<std::string> EntriesOf(const fs::path& directory) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(directory, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  return names;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Walks the components (CP437, as typed) from `root`, taking each as it is
// when it exists and otherwise the entry of that directory it stands for;
// what is not there yet gets its UTF-8 name.
fs::path ResolveComponents(fs::path path, const std::vector<std::string>& components) {
  bool searching = true;  // once a component is missing nothing below it can exist
  for (const auto& component : components) {
    fs::path next = path / component;
    if (searching && component != "." && component != ".." && !Exists(next)) {
      if (auto entry = PickDiskEntry(component, EntriesOf(path))) {
        next = path / *entry;
      } else {
        searching = false;
      }
    }
    if (!searching) next = path / DiskName(component);
    path = std::move(next);
  }
  return path;
}

bool ParentMissing(const std::string& path) {
  std::error_code ec;
  return !fs::is_directory(fs::path(path).parent_path(), ec);
}

Status FailFromErrno(int errnoValue, Access access, const std::string& path) {
  return Status::Fail(
      ClassicCodeFromErrno(errnoValue, access, errnoValue == ENOENT && ParentMissing(path)));
}

int OpenFlags(OpenMode mode) {
  switch (mode) {
    case OpenMode::kInput:
      return O_RDONLY;
    case OpenMode::kOutput:
      return O_WRONLY | O_CREAT | O_TRUNC;
    case OpenMode::kAppend:
      return O_WRONLY | O_CREAT | O_APPEND;
    case OpenMode::kRandom:
    case OpenMode::kBinary:
      return O_RDWR | O_CREAT;
  }
  return O_RDONLY;
}

bool IsRefusal(int errnoValue) {
  return errnoValue == EACCES || errnoValue == EPERM || errnoValue == EROFS;
}

// Only regular files are files here: a FIFO blocks its open or its reads for
// ever, and a device such as /dev/zero reads as one endless record. Links are
// followed, so a link to a regular file is one.
bool IsOtherThanRegular(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

// The descriptor was opened non-blocking so that nothing could hang before it
// is known to be a regular file; from here on it blocks like any file.
Status KeepRegularOnly(const OsCalls& calls, int fd) {
  struct stat info {};
  if (calls.fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    calls.close(fd);
    return Status::Fail(err::kPathFileAccess);
  }
  const int flags = calls.fcntl(fd, F_GETFL, 0);
  if (flags < 0 || calls.fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int failure = errno;
    calls.close(fd);
    return Status::Fail(ClassicCodeFromErrno(failure, Access::kRead));
  }
  return Status::Ok();
}

}  // namespace

FilesConfig WithDrivesFromEnvironment(FilesConfig config) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (config.drives.count(letter) != 0) continue;
    const std::string variable = std::string("VEL72K_DRIVE_") + letter;
    const char* value = std::getenv(variable.c_str());
    if (value != nullptr && *value != '\0') config.drives[letter] = value;
  }
  return config;
}

PosixFiles::PosixFiles(FilesConfig config)
    : baseDirectory_(std::move(config.baseDirectory)), os_(config.os) {
  for (auto& [letter, directory] : config.drives) {
    drives_[static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))] = directory;
  }
}

const OsCalls& PosixFiles::os() const {
  return os_ != nullptr ? *os_ : RealOsCalls();
}

std::string PosixFiles::currentDirectory() {
  std::error_code ec;
  const fs::path base = baseDirectory_.empty() ? fs::current_path(ec) : fs::path(baseDirectory_);
  const fs::path absolute = fs::absolute(base, ec);
  return (ec ? base : absolute).lexically_normal().string();
}

Result<std::string> PosixFiles::rootOf(const DosName& name) {
  if (name.drive) {
    auto it = drives_.find(*name.drive);
    if (it == drives_.end()) return Status::Fail(err::kDeviceUnavailable);
    return it->second;
  }
  // Without a drive a leading separator is the host's root, so users can
  // give host paths such as "/media/usb/LINE1.K72".
  if (name.absolute) return std::string("/");
  return currentDirectory();
}

Result<std::string> PosixFiles::resolve(std::string_view name) {
  auto parsed = ParseDosName(name);
  if (!parsed.ok()) return parsed.status();
  auto root = rootOf(*parsed);
  if (!root.ok()) return root.status();
  return ResolveComponents(fs::path(*root), parsed->components).string();
}

std::string PosixFiles::hostPath(std::string_view name) {
  auto path = resolve(name);
  return path.ok() ? *path : std::string();
}

Result<std::unique_ptr<File>> PosixFiles::open(std::string_view name, OpenMode mode,
                                               int recordLength) {
  if (mode == OpenMode::kRandom && recordLength < 1) return Status::Fail(err::kBadFileMode);
  auto path = resolve(name);
  if (!path.ok()) return path.status();
  // Looked at before opening, since opening some devices already does
  // something (a tape rewinds); the descriptor is checked again below.
  if (IsOtherThanRegular(*path)) return Status::Fail(err::kPathFileAccess);
  const OsCalls& calls = os();
  const int flags = OpenFlags(mode) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  bool writable = mode != OpenMode::kInput;
  int fd = calls.open(path->c_str(), flags, 0666);
  if (fd < 0 && (mode == OpenMode::kRandom || mode == OpenMode::kBinary) && IsRefusal(errno) &&
      Exists(*path)) {
    // A read-only file can still be read record by record; writes then say 70.
    fd = calls.open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
    writable = false;
  }
  const Access access = mode == OpenMode::kInput ? Access::kRead : Access::kWrite;
  if (fd < 0) {
    const int failure = errno;
    // A FIFO made after the look above refuses a writer without a reader.
    if (IsOtherThanRegular(*path)) return Status::Fail(err::kPathFileAccess);
    return FailFromErrno(failure, access, *path);
  }
  if (Status regular = KeepRegularOnly(calls, fd); !regular.ok()) return regular;
  return std::unique_ptr<File>(
      std::make_unique<PosixFile>(calls, fd, mode, recordLength, writable));
}

Status PosixFiles::remove(std::string_view name) {
  auto path = resolve(name);
  if (!path.ok()) return path.status();
  if (os().unlink(path->c_str()) != 0) return FailFromErrno(errno, Access::kWrite, *path);
  return Status::Ok();
}

bool PosixFiles::exists(std::string_view name) {
  auto path = resolve(name);
  if (!path.ok()) return false;
  std::error_code ec;
  const auto status = fs::status(*path, ec);
  return fs::exists(status) && !fs::is_directory(status);
}

Result<std::vector<FoundFile>> PosixFiles::find(std::string_view pattern) {
  auto parsed = ParseDosName(pattern, /*allowWildcards=*/true);
  if (!parsed.ok()) return parsed.status();
  auto root = rootOf(*parsed);
  if (!root.ok()) return root.status();
  auto directories = parsed->components;
  // A pattern naming only a directory ("A:", "DATA\") lists all of it.
  std::string wildcard = "*.*";
  if (!directories.empty() && !(pattern.ends_with('\\') || pattern.ends_with('/'))) {
    wildcard = directories.back();
    directories.pop_back();
  }
  const fs::path directory = ResolveComponents(fs::path(*root), directories);
  std::error_code ec;
  fs::directory_iterator it(directory, ec);
  if (ec) {
    const int e = ec.value();
    if (e == ENOENT || e == ENOTDIR) return Status::Fail(err::kPathNotFound);
    return Status::Fail(ClassicCodeFromErrno(e, Access::kRead));
  }
  std::vector<FoundFile> found;
  const bool showHidden = wildcard.starts_with('.');
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string entryName = ShownName(it->path().filename().string());
    if (entryName.starts_with('.') && !showHidden) continue;
    if (!MatchesWildcard(wildcard, entryName)) continue;
    std::error_code typeEc;
    found.push_back({std::move(entryName), it->is_directory(typeEc)});
  }
  if (ec) return Status::Fail(ClassicCodeFromErrno(ec.value(), Access::kRead));
  if (found.empty()) return Status::Fail(err::kFileNotFound);
  std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) {
    return LessIgnoringCase(a.name, b.name);
  });
  return found;
}

Status PosixFiles::replaceWhole(std::string_view name, std::string_view contents) {
  auto target = resolve(name);
  if (!target.ok()) return target.status();
  const OsCalls& calls = os();
  const fs::path targetPath(*target);
  const fs::path directory = targetPath.parent_path();
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < kMaxTempAttempts && fd < 0; ++attempt) {
    temp = (directory / ("." + targetPath.filename().string() + "." + std::to_string(::getpid()) +
                         "." + std::to_string(attempt) + ".tmp"))
               .string();
    fd = calls.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return FailFromErrno(errno, Access::kWrite, temp);
  }
  if (fd < 0) return Status::Fail(err::kPermissionDenied);
  PosixFile file(calls, fd, OpenMode::kOutput, 128, true);
  Status st = file.write(contents);
  if (st.ok()) st = file.close();
  if (st.ok() && calls.rename(temp.c_str(), target->c_str()) != 0) {
    st = FailFromErrno(errno, Access::kWrite, *target);
  }
  if (!st.ok()) {
    (void)file.close();
    calls.unlink(temp.c_str());
    return st;
  }
  // The new name itself must survive a crash too.
  const int dirFd = calls.open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dirFd >= 0) {
    calls.fdatasync(dirFd);
    calls.close(dirFd);
  }
  return Status::Ok();
}

}  // namespace vel
