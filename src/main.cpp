#include <csignal>
#include <span>

#include "run/program.hpp"

int main(int argc, char** argv) {
    // A console that nobody reads any more must not cost the output files.
    std::signal(SIGPIPE, SIG_IGN);
    // A file-size limit then fails the write (EFBIG) like a full disk, instead
    // of killing the run in the middle of a line.
    std::signal(SIGXFSZ, SIG_IGN);
    return tolvek::program(std::span<const char* const>(argv + 1, argc > 0 ? argc - 1 : 0), 0, 1,
                           2);
}
