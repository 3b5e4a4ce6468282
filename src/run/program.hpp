#pragma once

#include <span>

namespace tolvek {

// What tolvek does for the arguments after its name: the help, the version, a
// run from the dialogue (no arguments) or one from the options. A usage
// mistake is reported in one line and gives exit code 2 before any file is
// touched. Returns the exit code.
int program(std::span<const char* const> args, int in_fd, int out_fd, int err_fd);

}  // namespace tolvek
