#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/usage.hpp"
#include "formats/convert.hpp"
#include "formats/exit_codes.hpp"
#include "text/exit_cleanup.hpp"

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
    // A file-size limit fails the write (exit 12) and a kill leaves no temporary.
    tolvek::guard_signals();
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const std::string usage = tolvek::formats::usage();
    const tools::Program program{"tolvek-convert", usage};
    if (const auto answered = tools::answer_help_or_version(program, args)) return *answered;
    const auto parsed = tolvek::formats::parse_args(args);
    if (!parsed.error.empty()) return tools::usage_mistake(program, parsed.error);
    try {
        put(STDERR_FILENO, tolvek::formats::convert_track(parsed.options));
    } catch (const tolvek::formats::RunFailure& f) {
        for (const auto& w : f.warnings) put(STDERR_FILENO, "tolvek-convert: warning: " + w + "\n");
        // A mistake in an option's value that only the file's content shows.
        if (f.code == tolvek::formats::exit_usage) return tools::usage_mistake(program, f.message);
        put(STDERR_FILENO, "tolvek-convert: " + f.message + "\n");
        return f.code;
    }
    return 0;
}
