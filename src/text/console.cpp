#include "text/console.hpp"

#include <charconv>
#include <string>

#include "tolvek/output.hpp"

namespace tolvek {
namespace {

// A line goes out in one write where it fits the buffer, and without
// allocating, so that "out of memory" can still be said. A console that
// cannot take the bytes must not stop the run: the files are the product, so
// a failed write to the console is dropped.
void write_line(int fd, std::string_view text) {
    char line[512];
    if (text.size() < sizeof line) {
        text.copy(line, text.size());
        line[text.size()] = '\n';
        write_all(fd, line, text.size() + 1);
    } else {
        write_all(fd, text.data(), text.size());
        write_all(fd, "\n", 1);
    }
}

}  // namespace

void Console::line(std::string_view text) {
    if (sink_) {
        if (*sink_) (*sink_)(MessageKind::progress, text);
        return;
    }
    write_line(out_fd_, text);
}

void Console::line(std::string_view text, std::int64_t number) {
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    std::string out(text);
    out += ' ';
    out.append(digits, end);
    line(out);
}

void Console::error(std::string_view text) {
    if (sink_) {
        if (*sink_) (*sink_)(MessageKind::note, text);
        return;
    }
    write_line(err_fd_, text);
}

void Console::warning(std::string_view text) {
    if (sink_) {
        if (*sink_) (*sink_)(MessageKind::warning, text);
        return;
    }
    std::string line = "tolvek: warning: ";
    line += text;
    write_line(err_fd_, line);
}

}  // namespace tolvek
