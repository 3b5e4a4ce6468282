// The public reader of tolvek.pos: its lines through the one reader of their
// fixed columns, with a foreign or cut-short file refused.

#include "tolvek/draped_file.hpp"

#include "formats/input.hpp"
#include "formats/readers.hpp"
#include "text/draped_layout.hpp"
#include "text/failure.hpp"
#include "text/free_reader.hpp"
#include "tolvek/messages.hpp"

namespace tolvek {

namespace {

// Room to tell how long a foreign line is, as long as it is not very long.
constexpr std::size_t line_room = 128;
// Fields of the time and the position, the first of a line.
constexpr std::size_t position_fields = 4;

[[noreturn]] void refuse(const std::string& what) {
    throw Error(ErrorKind::bad_value, what);
}

std::string length_text(std::size_t length) {
    return length >= line_room ? "longer than " + std::to_string(line_room - 1)
                               : std::to_string(length);
}

}  // namespace

struct DrapedFile::Lines {
    explicit Lines(const std::string& p)
        : path(p), in(formats::open_reading("draped file", p)), reader(in.block()) {}
    std::string path;
    formats::Input in;
    FreeReader reader;
    long line = 0;  // [1, ...) of the line read last
};

DrapedFile::DrapedFile(const std::string& path) : lines_(std::make_unique<Lines>(path)) {}

DrapedFile::~DrapedFile() = default;

bool DrapedFile::next(DrapedRecord& record, bool& position_readable) {
    Lines& l = *lines_;
    char text[line_room];
    std::size_t length = 0;
    const long before = l.reader.line();
    switch (l.reader.read_line(text, length)) {
        case ReadStatus::end_of_file:
            return false;
        case ReadStatus::bad_value:
            throw Error(ErrorKind::bad_value, l.reader.bad_message());
        case ReadStatus::complete:
            break;
    }
    ++l.line;
    const std::string name = l.path == "-" ? "standard input" : l.path;
    if (length != draped_line::width)
        refuse(name + ": not a draped track file: line " + std::to_string(l.line) + " is " +
               length_text(length) +
               " characters long; expected tolvek.pos lines of 70 columns: time, latitude, "
               "longitude, height and three values passed through");
    if (l.reader.line() == before)
        refuse(name + ": line " + std::to_string(l.line) +
               " has no line end: the draped track file was cut short (tolvek ends every "
               "line it writes)");
    double v[formats::draped_values];
    const std::size_t read = formats::read_draped_line(std::string_view(text, length), v);
    double* const fields[] = {&record.time, &record.lat, &record.lon, &record.height,
                              &record.a1,   &record.a2,  &record.a3};
    for (std::size_t i = 0; i < read; ++i) *fields[i] = v[i];
    position_readable = read >= position_fields;
    return true;
}

}  // namespace tolvek
