#include "common/usage.hpp"

#include <string>

#include "tolvek/output.hpp"
#include "tolvek/version.hpp"

namespace tools {

namespace {

constexpr int kStdout = 1;
constexpr int kStderr = 2;

// One line on a standard stream; a stream that cannot take it is passed over.
void put_line(int fd, std::string_view text) {
    tolvek::write_all(fd, std::string(text) + "\n");
}

}  // namespace

std::optional<int> answer_help_or_version(const Program& program,
                                          std::span<const std::string_view> words) {
    for (const auto word : words) {
        const bool help = word == "-h" || word == "--help";
        if (!help && word != "--version") continue;
        // Alone only, so that a word typed next to it is not passed over unread.
        if (words.size() != 1)
            return usage_mistake(program, std::string(word) + " takes no other argument");
        if (help) {
            put_line(kStdout, program.usage.substr(0, program.usage.size() - 1));  // ends it
            return 0;
        }
        put_line(kStdout, std::string(program.name) + " " TOLVEK_VERSION);
        return 0;
    }
    return std::nullopt;
}

int usage_mistake(const Program& program, std::string_view mistake) {
    // One line, so that a script taking the last line of standard error gets
    // both the mistake and where to look.
    // What was typed may hold control bytes; they are shown as \xNN, so that an
    // escape sequence cannot reach the terminal.
    put_line(kStderr, std::string(program.name) + ": " + tolvek::shown(mistake) + "; see " +
                          std::string(program.name) + " --help");
    return tolvek::exit_usage;
}

std::string not_an_option(std::string_view word) {
    if (word.size() > 1 && word.front() == '-') return "unknown option " + std::string(word);
    return "unexpected argument " + std::string(word);
}

}  // namespace tools
