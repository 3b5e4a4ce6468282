#pragma once

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/usage.hpp"
#include "tolvek/exit_codes.hpp"
#include "tolvek/messages.hpp"
#include "tolvek/output.hpp"

namespace tools {

// What a helper program shows of itself on the command line.
struct Command {
    Program program;
    int failure_code;  // the exit code of a failure of the work that carries none
};

// The frame the helper programs share: -h, --help and --version are answered
// on standard output with exit code 0; `parse` returns the first usage
// mistake (empty when the arguments are usable), which is reported with a
// pointer to --help and exit code 2; a failure of the work is one line
// "NAME: what went wrong" and the exit code tolvek gives the same fault (that
// of a tolvek::Error's kind; 12 for a directory that cannot be
// made), else the command's failure code. A signal that ends the program
// leaves none of its temporary files, and a file-size limit fails a write
// instead of killing it. Otherwise the work's own exit code is returned.
template <class Args, class Parse, class Work>
int run_command(const Command& command, int argc, char** argv, Parse parse, Work work) {
    tolvek::guard_signals();
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    if (const auto answered = answer_help_or_version(command.program, words)) return *answered;
    Args args;
    if (const std::string mistake = parse(words, args); !mistake.empty())
        return usage_mistake(command.program, mistake);
    const std::string name(command.program.name);
    try {
        return work(args);
    } catch (const tolvek::Error& e) {
        // Messages may quote file names; their control bytes are shown as \xNN.
        std::fprintf(stderr, "%s: %s\n", name.c_str(), tolvek::shown(e.what()).c_str());
        return tolvek::exit_code(e.kind());
    } catch (const std::filesystem::filesystem_error& e) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), tolvek::shown(e.what()).c_str());
        return tolvek::exit_file;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), tolvek::shown(e.what()).c_str());
        return command.failure_code;
    }
}

}  // namespace tools
