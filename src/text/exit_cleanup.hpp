#pragma once

#include <sys/stat.h>

#include "tolvek/output.hpp"

namespace tolvek {

// Files a run makes on its way to its outputs (a hidden temporary, an empty
// file made to hold a lock) must not outlive it, not even when a signal ends
// it: a signal that would end the process first removes every such file still
// registered, then ends the process as the signal would have.

// guard_signals() (tolvek/output.hpp) installs that for every signal that
// ends a process and is at its default, and ignores SIGXFSZ: a write beyond
// the file-size limit then fails (EFBIG) like one on a full disk, and the run
// reports it, instead of being killed in the middle of a line.

// Registers the file `path` names for removal by such a signal, while it is
// the file `identity` describes (so a name that has moved on to another file
// is left alone); a directory is removed when it is empty by then. Returns a handle for release(),
// or -1 when the table is full (the file is then not removed). Relative names must stay valid: the
// programs do not change their working directory.
// release_on_signal() (tolvek/output.hpp) ends that.
int remove_on_signal(const char* path, const struct stat& identity);

}  // namespace tolvek
