/*
 * Runs a built program in a forked child whose working directory is the given TempDir. Its
 * standard input, output and error go through the files .stdin, .stdout and .stderr in that
 * directory. After the child ends, the parent reads the output files back and deletes all three.
 * run_convert and fixture fill in CONVERT_BINARY and FIXTURE_DIR.
 */
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../temp_dir.hpp"

// One run of a built program in `dir`, with `input` on standard input, and what it wrote.
struct ProgramRun {
    int code = -1;
    std::string out;
    std::string err;
};

inline ProgramRun run_program(const TempDir& dir, const char* binary,
                              const std::vector<std::string>& args, const std::string& input = "") {
    const std::string in = dir.file(".stdin");
    const std::string out = dir.file(".stdout");
    const std::string err = dir.file(".stderr");
    // The input file is complete before the fork, so the child never reads a half-written stdin.
    dir.write(".stdin", input);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Failing to enter the directory, or an execv that returns, ends the child with 127, which
        // the caller sees as an ordinary exit code.
        if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
        const int i = ::open(in.c_str(), O_RDONLY);
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(i, STDIN_FILENO);
        ::dup2(o, STDOUT_FILENO);
        ::dup2(e, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(binary)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(binary, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ProgramRun r;
    // A child ended by a signal reports -1, the same value as a run that never set the code.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = read_file(out);
    r.err = read_file(err);
    // Removing the three files lets a later run in the same directory start without them.
    for (const auto& f : {in, out, err}) std::filesystem::remove(f);
    return r;
}

inline ProgramRun run_convert(const TempDir& dir, const std::vector<std::string>& args) {
    return run_program(dir, CONVERT_BINARY, args);
}

inline std::string fixture(const std::string& name) {
    return std::string(FIXTURE_DIR) + "/" + name;
}
