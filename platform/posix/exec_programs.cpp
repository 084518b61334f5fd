#include "platform/posix/exec_programs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace vel {

namespace {

std::string ExecutableDirectory() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.parent_path().string();
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

int CodeFromExecErrno(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
      return err::kFileNotFound;
    case EACCES:
    case EPERM:
      return err::kPermissionDenied;
    case ENOEXEC:
      return err::kPathFileAccess;
    default:
      return err::kDeviceIo;
  }
}

}  // namespace

std::string SiblingFileName(std::string_view program) {
  const size_t slash = program.find_last_of("\\/:");
  if (slash != program.npos) program.remove_prefix(slash + 1);
  std::string name(program);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (name.ends_with(".exe")) name.resize(name.size() - 4);
  return name;
}

std::vector<std::string> SiblingArgv(const std::string& path,
                                     const std::vector<std::string>& passThroughArgs) {
  std::vector<std::string> argv{path};
  argv.insert(argv.end(), passThroughArgs.begin(), passThroughArgs.end());
  return argv;
}

ExecPrograms::ExecPrograms(std::vector<std::string> passThroughArgs,
                           std::function<void()> beforeExec)
    : passThroughArgs_(std::move(passThroughArgs)),
      beforeExec_(std::move(beforeExec)),
      executableDirectory_(ExecutableDirectory()) {}

std::string ExecPrograms::siblingPath(std::string_view program) const {
  const std::string name = SiblingFileName(program);
  if (executableDirectory_.empty() || name.empty()) return std::string();
  return executableDirectory_ + "/" + name;
}

bool ExecPrograms::siblingExists(std::string_view program) const {
  const std::string path = siblingPath(program);
  return !path.empty() && IsExecutableFile(path);
}

Status ExecPrograms::startSibling(std::string_view program) {
  const std::string path = siblingPath(program);
  if (path.empty()) return Status::Fail(err::kFileNotFound);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return Status::Fail(CodeFromExecErrno(errno));
  // Refused before the front end lets go of the screen, so a failure can
  // still be shown there.
  if (!IsExecutableFile(path)) return Status::Fail(err::kPermissionDenied);
  if (beforeExec_) beforeExec_();
  std::vector<std::string> args = SiblingArgv(path, passThroughArgs_);
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  ::execv(path.c_str(), argv.data());
  return Status::Fail(CodeFromExecErrno(errno));
}

}  // namespace vel
