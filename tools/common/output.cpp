#include "output.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "text/failure.hpp"
#include "text/replaced_file.hpp"
#include "text/shown.hpp"

namespace tools {

namespace {

bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

[[noreturn]] void fail(const char* what, const std::string& path) {
    const std::string name = path == "-" ? std::string("standard output")
                                         : "output file \"" + tolvek::shown(path) + "\"";
    throw tolvek::RunFailure{tolvek::exit_file, std::string("cannot ") + what + " " + name + ": " +
                                                    std::strerror(errno)};
}

// Holds off the signals that end a program at a keystroke or a request while
// a new file has content but not yet its name: they take effect once it is
// in place or dropped.
class HeldSignals {
  public:
    HeldSignals() {
        sigset_t held;
        sigemptyset(&held);
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, s);
        sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~HeldSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

  private:
    sigset_t before_;
};

}  // namespace

void ignore_broken_pipe() {
    std::signal(SIGPIPE, SIG_IGN);
}

void refuse_output_over_input(const std::string& output, const std::vector<std::string>& inputs) {
    struct stat out;
    if (output == "-" || ::stat(output.c_str(), &out) != 0 || !S_ISREG(out.st_mode)) return;
    for (const auto& input : inputs) {
        struct stat in;
        if (input == "-" || ::stat(input.c_str(), &in) != 0) continue;
        if (in.st_dev == out.st_dev && in.st_ino == out.st_ino)
            throw tolvek::RunFailure{tolvek::exit_file, "output file \"" + tolvek::shown(output) +
                                                            "\" is the input file \"" +
                                                            tolvek::shown(input) +
                                                            "\"; nothing was written"};
    }
}

void write_output(const std::string& path, std::string_view text) {
    if (path == "-") {
        if (!write_all(STDOUT_FILENO, text)) fail("write", path);
        return;
    }
    HeldSignals held;
    tolvek::ReplacedFile file;
    if (!file.open(path, false)) fail(file.what(), path);
    if (!write_all(file.fd(), text)) {
        const int e = errno;
        file.abandon();
        errno = e;
        fail("write", path);
    }
    if (!file.place()) fail("write", path);
}

}  // namespace tools
