/*
 * Guards what a helper writes. SIGPIPE is ignored, so a write to a closed pipe fails as an error
 * instead of ending the process. An output file is compared by device and inode with each input
 * before anything is written.
 */
#include "output.hpp"

#include <sys/stat.h>

#include <csignal>

#include "tolvek/messages.hpp"
#include "tolvek/output.hpp"

namespace tools {

void ignore_broken_pipe() {
    std::signal(SIGPIPE, SIG_IGN);
}

void refuse_output_over_input(const std::string& output, const std::vector<std::string>& inputs) {
    struct stat out;
    // Only an existing regular file can be overwritten in place, so standard output, a missing
    // file or a device returns at once.
    if (output == "-" || ::stat(output.c_str(), &out) != 0 || !S_ISREG(out.st_mode)) return;
    for (const auto& input : inputs) {
        struct stat in;
        if (input == "-" || ::stat(input.c_str(), &in) != 0) continue;
        if (in.st_dev == out.st_dev && in.st_ino == out.st_ino)
            throw tolvek::Error(tolvek::ErrorKind::io, "output file \"" + tolvek::shown(output) +
                                                           "\" is the input file \"" +
                                                           tolvek::shown(input) +
                                                           "\"; nothing was written");
    }
}

}  // namespace tools
