/*
 * Opens a helper's text inputs and reads lines from them. open_text maps "-" to a copy of standard
 * input and any other name to tolvek's own opening. open_track repeats it but rethrows a
 * RunFailure as a tolvek::Error. next_line copies one line into the caller's block.
 */
#include "input.hpp"

#include <unistd.h>

#include <algorithm>

#include "text/failure.hpp"
#include "text/files.hpp"

namespace tools {

tolvek::formats::Input open_text(const std::string& role, const std::string& path) {
    // dup gives the handle its own descriptor for standard input, so closing that handle does not
    // close descriptor 0.
    if (path == "-") return {tolvek::FileHandle(::dup(STDIN_FILENO)), "standard input"};
    return {tolvek::open_input(role, path), tolvek::describe(role, path)};
}

tolvek::formats::Input open_track(const std::string& role, const std::string& path) {
    try {
        return open_text(role, path);
    } catch (const tolvek::RunFailure& f) {
        throw tolvek::as_error(f);
    }
}

bool next_line(tolvek::FreeReader& reader, std::span<char> out, std::string_view& line) {
    std::size_t length = 0;
    switch (reader.read_line(out, length)) {
        case tolvek::ReadStatus::end_of_file:
            return false;
        case tolvek::ReadStatus::bad_value:
            throw tolvek::RunFailure{tolvek::exit_bad_value, reader.bad_message()};
        case tolvek::ReadStatus::complete:
            break;
    }
    // length can exceed out.size() when the line was longer than the block, so only the part that
    // fits is viewed.
    line = std::string_view(out.data(), std::min(length, out.size()));
    return true;
}

}  // namespace tools
