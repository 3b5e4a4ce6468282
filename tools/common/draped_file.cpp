/*
 * Reads tolvek.pos lines through a FreeReader over the opened file, one line per next() call, into
 * a buffer of kLineRoom characters. Any line whose length is not draped_line::width, or that lacks
 * a line end, is refused with a bad_value tolvek::Error. The position of each line kept is then
 * parsed.
 */
#include "draped_file.hpp"

#include <string_view>

#include "input.hpp"
#include "products/draped_output.hpp"
#include "text/failure.hpp"

namespace tools {

namespace {

// Room to tell how long a foreign line is, as long as it is not very long.
constexpr std::size_t kLineRoom = 128;

[[noreturn]] void refuse(const std::string& what) {
    throw tolvek::Error(tolvek::ErrorKind::bad_value, what);
}

// Lengths from kLineRoom up are shown as "longer than 127".
std::string length_text(std::size_t length) {
    return length >= kLineRoom ? "longer than " + std::to_string(kLineRoom - 1)
                               : std::to_string(length);
}

}  // namespace

DrapedFile::DrapedFile(const std::string& path)
    : path_(path), in_(open_text("draped file", path)), reader_(in_.block()) {}

bool DrapedFile::next(tolvek::InsValues& r, bool& readable) {
    char text[kLineRoom];
    std::size_t length = 0;
    // The reader's line count before the read; it stays the same when the line read had no line
    // end.
    const long before = reader_.line();
    switch (reader_.read_line(text, length)) {
        case tolvek::ReadStatus::end_of_file:
            return false;
        case tolvek::ReadStatus::bad_value:
            throw tolvek::RunFailure{tolvek::exit_bad_value, reader_.bad_message()};
        case tolvek::ReadStatus::complete:
            break;
    }
    ++line_;
    // "-" is named standard input in messages.
    const std::string name = path_ == "-" ? "standard input" : path_;
    if (length != tolvek::draped_line::width)
        refuse(name + ": not a draped track file: line " + std::to_string(line_) + " is " +
               length_text(length) +
               " characters long; expected tolvek.pos lines of 70 columns: time, latitude, "
               "longitude, height and three values passed through");
    if (reader_.line() == before)
        refuse(name + ": line " + std::to_string(line_) +
               " has no line end: the draped track file was cut short (tolvek ends every "
               "line it writes)");
    // readable takes read_draped_position's result; the line is returned either way.
    readable = tolvek::read_draped_position(std::string_view(text, length), r);
    return true;
}

}  // namespace tools
