#include <csignal>
#include <span>

#include "run/program.hpp"
#include "text/exit_cleanup.hpp"

int main(int argc, char** argv) {
    // A console that nobody reads any more must not cost the output files.
    std::signal(SIGPIPE, SIG_IGN);
    // A file-size limit fails the write (EFBIG) like a full disk, and a kill
    // leaves no file of the run behind.
    tolvek::guard_signals();
    return tolvek::program(std::span<const char* const>(argv + 1, argc > 0 ? argc - 1 : 0), 0, 1,
                           2);
}
