// vel72krt-batch: the batch subcommands of the processing program alone
// ("vel72krt-batch list FILE.K72" is "vel72krt list FILE.K72"), linked
// without the window front end and the sound, for scripts that run it often.

#include <csignal>

#include "cli/subcommands.h"

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  return vel::cli::RunSubcommand(argc, argv);
}
