#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "convert.hpp"
#include "exit_codes.hpp"

namespace {

void put(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto parsed = convert::parse_args(args);
    if (parsed.help) {
        put(STDOUT_FILENO, convert::usage());
        return 0;
    }
    if (!parsed.error.empty()) {
        put(STDERR_FILENO, "tolvek-convert: " + parsed.error + "; see tolvek-convert --help\n");
        return convert::exit_usage;
    }
    try {
        put(STDERR_FILENO, convert::convert_track(parsed.options));
    } catch (const convert::RunFailure& f) {
        put(STDERR_FILENO, "tolvek-convert: " + f.message + "\n");
        return f.code;
    }
    return 0;
}
