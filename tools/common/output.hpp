#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tools {

// What a helper writes is small and made whole before it is written: a
// picture or a report. It goes to its file whole or not at all.

// Ignores SIGPIPE: a standard output nobody reads then fails the write, with
// the system's reason, as a full disk does, instead of ending the helper in
// the middle of it (tolvek::guard_signals() does the same for a file-size
// limit).
void ignore_broken_pipe();

// Refuses an output that is one of the inputs (the same file, by any name),
// before anything is written: throws tolvek::RunFailure, exit 12. "-" and
// names that lead to no file yet are no input.
void refuse_output_over_input(const std::string& output, const std::vector<std::string>& inputs);

// Writes `text` to `path`, "-" for standard output. A file is written beside
// its final name and takes the name only when it is complete, so a failure
// or a signal (held off from the first byte until the file is in place)
// leaves whatever the name held; a device or a pipe is written directly.
// Throws tolvek::RunFailure, exit 12, with the system's reason.
void write_output(const std::string& path, std::string_view text);

}  // namespace tools
