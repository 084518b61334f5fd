// vel72krt: the processing program.

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include "apps/menu_wiring.h"
#include "cli/subcommands.h"
#include "platform/exits.h"
#include "platform/frontend/command_line.h"
#include "platform/frontend/headless/key_script.h"
#include "shell/main_menu.h"
#include "shell/program_end.h"

int main(int argc, char** argv) {
  // A printer, FIFO or pipe whose reader has gone must fail its write
  // (EPIPE, a device fault on the screen), not end the program.
  std::signal(SIGPIPE, SIG_IGN);
  // "vel72krt check ..." and the other batch work run without any screen.
  if (argc > 1 && vel::cli::IsSubcommand(argv[1])) return vel::cli::RunSubcommand(argc, argv);
  std::unique_ptr<vel::Host> host;
  if (std::optional<int> exitCode = vel::StartFromCommandLine(argc, argv, "vel72krt", host))
    return *exitCode;
  std::string error;
  vel::Vel72k program(host->platform());
  program.services = vel::ProcessingServices();
  int exitCode = 0;
  try {
    vel::RunEnd end = vel::RunProcessingProgram(program, vel::ProcessingMenuActions(), error);
    if (end == vel::RunEnd::kNoAdapter) {
      error = "the required graphic adapter is not detected";
      exitCode = 1;
    } else if (end == vel::RunEnd::kStartupFailed || !error.empty()) {
      exitCode = 1;
    }
  } catch (const vel::ScriptExhausted&) {
    exitCode = vel::kExitScriptExhausted;
  } catch (const vel::BadKeyScript& bad) {
    // A script read from standard input can turn out bad only as it is used.
    error = bad.what();
    exitCode = 2;
  } catch (const vel::WindowClosed&) {
    // Closing the window ends the program the way "End Program" does.
    if (!vel::EndProgram(program, error)) exitCode = 1;
  }
  host->finish();
  host.reset();
  if (!error.empty()) std::fprintf(stderr, "vel72krt: %s\n", error.c_str());
  return exitCode;
}
