#pragma once

#include <string>
#include <vector>

namespace tools {

// What a helper writes is small and made whole before it is written: a
// picture or a report. It goes to its file whole or not at all, through
// tolvek::write_file().

// Ignores SIGPIPE: a standard output nobody reads then fails the write, with
// the system's reason, as a full disk does, instead of ending the helper in
// the middle of it (tolvek::guard_signals() does the same for a file-size
// limit).
void ignore_broken_pipe();

// Refuses an output that is one of the inputs (the same file, by any name),
// before anything is written: throws tolvek::Error, exit 12. "-" and
// names that lead to no file yet are no input.
void refuse_output_over_input(const std::string& output, const std::vector<std::string>& inputs);

}  // namespace tools
