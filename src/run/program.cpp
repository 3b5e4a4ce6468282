/*
 * Turns tolvek's arguments into one action and its exit code. The command line is parsed first; a
 * usage mistake ends the run with one line on standard error. Help and version only print, and a
 * parsed run or the dialogue is handed to the matching run overload.
 */
#include "run/program.hpp"

#include <string>

#include "run/command_line.hpp"
#include "run/driver.hpp"
#include "run/usage.hpp"
#include "text/console.hpp"
#include "text/failure.hpp"
#include "text/shown.hpp"

namespace tolvek {

int program(std::span<const char* const> args, int in_fd, int out_fd, int err_fd) {
    Console con(out_fd, err_fd);
    CommandLine c;
    try {
        c = parse_command_line(args);
    } catch (const UsageError& e) {
        // The mistake quotes what was typed, which may hold control bytes.
        con.error("tolvek: " + shown(e.message) + "; " + std::string(see_help));
        return exit_usage;
    }
    // Every action is listed with no default; the dialogue case leaves the switch and reads from
    // in_fd below.
    switch (c.action) {
        case Action::help: {
            std::string_view text = usage_text();
            con.line(text.substr(0, text.size() - 1));  // line() adds the last line end
            return exit_ok;
        }
        case Action::version:
            con.line(version_line());
            return exit_ok;
        case Action::run:
            return run(c, out_fd, err_fd);
        case Action::dialogue:
            break;
    }
    return run(in_fd, out_fd, err_fd);
}

}  // namespace tolvek
