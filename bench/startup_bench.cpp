// Start-up of the processing program up to the drawn main menu, on the
// headless platform: in this process, and as a whole scripted run of the
// built program from its start to its exit at the main menu (an empty key
// script runs out there), which also counts loading its libraries.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <string>

#include "platform/exits.h"
#include "platform/frontend/headless/headless_platform.h"
#include "shell/main_menu.h"
#include "shell/shell_actions.h"
#include "tests/support/temp_dir.h"

namespace {

void BM_StartupToMainMenu(benchmark::State& state) {
  vel::testing::TempDir dir;
  vel::MenuActions actions = vel::ShellMenuActions();
  for (auto _ : state) {
    vel::HeadlessConfig config;
    config.directory = dir.str();
    vel::HeadlessPlatform host(config);
    vel::Vel72k program(host.platform());
    std::string error;
    try {
      vel::RunProcessingProgram(program, actions, error);
    } catch (const vel::ScriptExhausted&) {
      // The empty script runs out at the main menu's first key wait.
    }
    benchmark::DoNotOptimize(host.screen().cellAt(14, 8));
  }
}
BENCHMARK(BM_StartupToMainMenu)->Unit(benchmark::kMillisecond);

// The exit code of a run whose script ran out.
constexpr int kScriptUsedUp = 3;

void BM_ScriptedRunToMainMenu(benchmark::State& state) {
  vel::testing::TempDir dir;
  dir.write("EMPTY.KEYS", "");
  std::string program = std::string(VEL_PROGRAM_DIR) + "/vel72krt";
  std::string keys = dir.file("EMPTY.KEYS");
  std::string headless = "--headless", keysFlag = "--keys";
  char* argv[] = {program.data(), headless.data(), keysFlag.data(), keys.data(), nullptr};
  char* envp[] = {nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.str().c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp) != 0) {
      state.SkipWithError("vel72krt cannot be started");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != kScriptUsedUp) {
      state.SkipWithError("the run did not end at the main menu");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_ScriptedRunToMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
