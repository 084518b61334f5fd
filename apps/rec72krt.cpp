// rec72krt: the field logger.

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include "logger/logger_menu.h"
#include "logger/rec72k.h"
#include "platform/exits.h"
#include "platform/frontend/command_line.h"
#include "platform/frontend/headless/key_script.h"

int main(int argc, char** argv) {
  // A printer, FIFO or pipe whose reader has gone must fail its write
  // (EPIPE, a device fault on the screen), not end the program.
  std::signal(SIGPIPE, SIG_IGN);
  std::unique_ptr<vel::Host> host;
  if (std::optional<int> exitCode = vel::StartFromCommandLine(argc, argv, "rec72krt", host))
    return *exitCode;
  std::string error;
  vel::Rec72k program(host->platform());
  int exitCode = 0;
  try {
    vel::RunLoggerProgram(program, error);
    if (!error.empty()) {
      error = "the settings could not be written to " + error;
      exitCode = 1;
    }
  } catch (const vel::ScriptExhausted&) {
    exitCode = vel::kExitScriptExhausted;
  } catch (const vel::BadKeyScript& bad) {
    error = bad.what();
    exitCode = 2;
  } catch (const vel::WindowClosed&) {
    // Closing the window ends the program the way "End Program" does.
    if (!vel::SaveAndClear(program, error)) {
      error = "the settings could not be written to " + error;
      exitCode = 1;
    }
  }
  host->finish();
  host.reset();
  if (!error.empty()) std::fprintf(stderr, "rec72krt: %s\n", error.c_str());
  return exitCode;
}
