#include <csignal>
#include <span>

#include "run/program.hpp"

int main(int argc, char** argv) {
    // A console that nobody reads any more must not cost the output files.
    std::signal(SIGPIPE, SIG_IGN);
    return tolvek::program(std::span<const char* const>(argv + 1, argc > 0 ? argc - 1 : 0), 0, 1,
                           2);
}
