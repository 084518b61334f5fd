#include "tests/e2e/run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vel::testing {

std::string BuiltProgram(const std::string& name) {
  return std::string(VEL_BINARY_DIR) + "/apps/" + name;
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& directory, const std::string& input) {
  // A program that ends before it has read all its input must not take the
  // test with it: the write then fails with EPIPE instead.
  std::signal(SIGPIPE, SIG_IGN);
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    std::signal(SIGPIPE, SIG_DFL);  // the program starts as from a shell
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    dup2(fromChild[1], 2);
    close(toChild[1]);
    close(fromChild[0]);
    if (chdir(directory.c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  size_t written = 0;
  while (written < input.size()) {
    ssize_t n = write(toChild[1], input.data() + written, input.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  close(toChild[1]);
  ProgramRun run;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(fromChild[0], buffer, sizeof buffer);
    if (n <= 0) break;
    run.output.append(buffer, static_cast<size_t>(n));
  }
  close(fromChild[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

std::vector<std::string> HeadlessArgs(const std::string& dumpDirectory) {
  return {"--headless", "--clock", "virtual", "--keys", "-", "--dump", dumpDirectory};
}

std::string SampleFile(const std::string& name) {
  std::ifstream in(std::string(VEL_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace vel::testing
