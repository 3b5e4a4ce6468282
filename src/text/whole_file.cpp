// write_file(): a small output made whole in memory, put in place whole.

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/replaced_file.hpp"
#include "text/shown.hpp"
#include "tolvek/messages.hpp"
#include "tolvek/output.hpp"

namespace tolvek {

namespace {

[[noreturn]] void fail(const char* what, const std::string& path) {
    const std::string name =
        path == "-" ? std::string("standard output") : "output file \"" + shown(path) + "\"";
    throw Error(ErrorKind::io,
                std::string("cannot ") + what + " " + name + ": " + std::strerror(errno));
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

void write_file(const std::string& path, std::string_view text) {
    if (path == "-") {
        if (!write_all(STDOUT_FILENO, text)) fail("write", path);
        return;
    }
    HeldSignals held;
    ReplacedFile file;
    if (!file.open(path, false)) fail(file.what(), path);
    if (!write_all(file.fd(), text)) {
        const int e = errno;
        file.abandon();
        errno = e;
        fail("write", path);
    }
    if (!file.place()) fail("write", path);
}

}  // namespace tolvek
