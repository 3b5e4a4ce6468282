#include "text/exit_cleanup.hpp"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <string>

namespace tolvek {
namespace {

// A run keeps a few outputs at a time, each with at most a temporary and a
// lock file.
constexpr int slots = 64;

enum State : int { free_slot, filling, armed };

struct Entry {
    std::atomic<int> state{free_slot};
    char path[PATH_MAX];
    dev_t dev;
    ino_t ino;
};

Entry table[slots];

// Only async-signal-safe calls: lstat, unlink, rmdir, signal, raise. Files
// go first, so that a directory the run made is empty when its turn comes.
void remove_registered() {
    for (const bool directories : {false, true}) {
        for (Entry& e : table) {
            if (e.state.load(std::memory_order_acquire) != armed) continue;
            struct stat st;
            if (::lstat(e.path, &st) != 0 || st.st_dev != e.dev || st.st_ino != e.ino ||
                S_ISDIR(st.st_mode) != directories)
                continue;
            if (directories)
                ::rmdir(e.path);  // only when empty: never what another program put there
            else
                ::unlink(e.path);
        }
    }
}

void on_fatal_signal(int sig) {
    const int saved = errno;
    remove_registered();
    errno = saved;
    // Blocked while this handler runs, the signal ends the process as soon as it returns.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// The signals whose default action ends the process and that can be caught.
constexpr int fatal_signals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                 SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                                 SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS,  SIGSTKFLT};

}  // namespace

void guard_signals() {
    ::signal(SIGXFSZ, SIG_IGN);
    for (int sig : fatal_signals) {
        struct sigaction old {};
        // A signal the caller ignores (nohup, a shell's background job) stays
        // ignored, and one a runtime already handles (a sanitizer's report of
        // a crash) stays with it.
        if (::sigaction(sig, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 ||
            old.sa_handler != SIG_DFL)
            continue;
        struct sigaction act {};
        act.sa_handler = on_fatal_signal;
        sigfillset(&act.sa_mask);  // no second signal interrupts the removal
        act.sa_flags = SA_RESTART;
        ::sigaction(sig, &act, nullptr);
    }
}

int remove_on_signal(const char* path, const struct stat& identity) {
    if (std::strlen(path) >= PATH_MAX) return -1;
    for (int i = 0; i < slots; ++i) {
        int expected = free_slot;
        if (!table[i].state.compare_exchange_strong(expected, filling)) continue;
        std::strcpy(table[i].path, path);
        table[i].dev = identity.st_dev;
        table[i].ino = identity.st_ino;
        table[i].state.store(armed, std::memory_order_release);
        return i;
    }
    return -1;
}

int remove_on_signal(const std::string& path) {
    struct stat identity;
    if (::stat(path.c_str(), &identity) != 0) return -1;
    return remove_on_signal(path.c_str(), identity);
}

void release_on_signal(int handle) {
    if (handle >= 0 && handle < slots) table[handle].state.store(free_slot);
}

}  // namespace tolvek
