#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "args.hpp"
#include "common/usage.hpp"
#include "tolvek/calendar.hpp"
#include "tolvek/convert.hpp"
#include "tolvek/exit_codes.hpp"
#include "tolvek/output.hpp"
#include "words.hpp"

namespace {

constexpr const char* kName = "tolvek-convert";

// Standard error takes the summary; one it cannot take is passed over.
void put(const std::string& text) {
    tolvek::write_all(STDERR_FILENO, text);
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit fails the write (exit 12) and a kill leaves no temporary.
    tolvek::guard_signals();
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    const std::string usage = convert::usage();
    const tools::Program program{kName, usage};
    if (const auto answered = tools::answer_help_or_version(program, words)) return *answered;
    const auto parsed = convert::parse_args(words);
    if (!parsed.error.empty()) return tools::usage_mistake(program, parsed.error);
    convert::Args a = parsed.args;
    try {
        if (!a.date_from.empty())
            a.options.read.date = tolvek::date_of_gps_day(tolvek::first_gps_day(a.date_from));
        put(convert::in_own_words(tolvek::convert_track(a.input, a.output, a.options, kName)));
    } catch (const tolvek::ConvertError& e) {
        for (const auto& w : e.warnings())
            put(std::string(kName) + ": warning: " + convert::in_own_words(w) + "\n");
        const std::string message =
            convert::in_own_words(convert::with_option(e.parameter(), e.what()));
        // A mistake in an option's value that only the file's content shows.
        if (e.kind() == tolvek::ErrorKind::usage) return tools::usage_mistake(program, message);
        put(std::string(kName) + ": " + message + "\n");
        return tolvek::exit_code(e.kind());
    } catch (const tolvek::Error& e) {
        put(std::string(kName) + ": " + convert::in_own_words(e.what()) + "\n");
        return tolvek::exit_code(e.kind());
    }
    return 0;
}
