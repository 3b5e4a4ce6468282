#pragma once

#include "run/command_line.hpp"

namespace tolvek {

// One whole run from the dialogue: read from in_fd (after a hint on err_fd
// when in_fd is a terminal), console lines to out_fd, diagnostics to err_fd,
// the output files in the working directory. Returns the exit code.
int run(int in_fd, int out_fd, int err_fd);

// One whole run with the parameters of the command line; nothing is read
// from standard input. The outputs go to c.output_dir when it is given.
int run(const CommandLine& c, int out_fd, int err_fd);

}  // namespace tolvek
