/*
 * Reads the next line of a TextSource's reader into a caller's block. A bad_value status becomes a
 * RunFailure carrying exit_bad_value and the reader's own message.
 */
#include "text_source.hpp"

#include <algorithm>

#include "text/failure.hpp"

namespace tools {

bool next_line(tolvek::FreeReader& reader, std::span<char> out, std::string_view& line) {
    std::size_t length = 0;
    switch (reader.read_line(out, length)) {
        case tolvek::ReadStatus::end_of_file:
            return false;
        case tolvek::ReadStatus::bad_value:
            // throw_bad_value is [[noreturn]], so control never falls through into the complete
            // case.
            throw_bad_value(reader);
        case tolvek::ReadStatus::complete:
            break;
    }
    line = std::string_view(out.data(), std::min(length, out.size()));
    return true;
}

void throw_bad_value(const tolvek::FreeReader& reader) {
    throw tolvek::RunFailure{tolvek::exit_bad_value, reader.bad_message()};
}

}  // namespace tools
