#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

// A fresh working directory for runs of the tool, with a private temporary
// directory, removed afterwards.
class Workdir {
  public:
    Workdir();
    ~Workdir();
    Workdir(const Workdir&) = delete;
    Workdir& operator=(const Workdir&) = delete;

    const std::filesystem::path& path() const { return dir_; }
    const std::filesystem::path& tmp() const { return tmp_; }
    // Where the standard streams of the runs are kept, outside what the tool sees.
    const std::filesystem::path& io() const { return io_; }
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    // True when the run left nothing in its temporary directory.
    bool tmp_is_empty() const;

  private:
    std::filesystem::path dir_;
    std::filesystem::path tmp_;
    std::filesystem::path io_;
};

struct Result {
    int exit_code = -1;  // or 128 + the signal that ended the program
    std::string out;
    std::string err;
};

// How a program is started besides its arguments and standard input.
struct Options {
    bool stdout_unread = false;      // standard output a pipe that nobody reads
    long long file_size_limit = -1;  // bytes (RLIMIT_FSIZE); -1 for none
    long long memory_limit = -1;     // bytes of address space (RLIMIT_AS); -1 for none
    long open_files_limit = -1;      // descriptors (RLIMIT_NOFILE); -1 for none
};

// A program started in `dir` with `input` on its standard input, as a shell
// starts it (SIGPIPE at its default), TMPDIR set to the directory's own.
// Several may run at once in one directory.
class Launch {
  public:
    Launch(const Workdir& dir, const std::vector<std::string>& argv, const std::string& input,
           const Options& options = {});
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    pid_t pid() const { return pid_; }
    const Workdir& dir() const { return dir_; }
    // True until the program ends; its exit status is left for wait().
    bool running() const;
    // Waits for the end; a program that takes longer than `limit` is killed
    // and the test fails.
    Result wait(std::chrono::milliseconds limit = std::chrono::minutes(10));

  private:
    const Workdir& dir_;
    std::filesystem::path in_, out_, err_;
    pid_t pid_ = -1;
};

// Runs a program with arguments in `dir`, `input` on its standard input.
Result run_program(const Workdir& dir, const std::vector<std::string>& argv,
                   const std::string& input);

// Runs the built tool in `dir` with `input` on its standard input.
Result run_tolvek(const Workdir& dir, const std::string& input, const Options& options = {});

std::string read_file(const std::filesystem::path& p);

// ---------------------------------------------------------------------------
// Runs that must fail, in one table format for every kind of failure.

// A small flight: three GPS seconds and three INS records in the window
// 10 h to 10.001 h, and the dialogue that drapes it.
extern const std::string sample_gps;
extern const std::string sample_ins;
extern const std::string sample_dialogue;
// What the outputs hold before a failing run: a previous run's lines.
extern const std::string old_output;

// Sizes of an output after a failing run.
constexpr long kept = -1;      // exactly as before the run (old_output, or a set-up input)
constexpr long not_read = -2;  // not looked at (a device, a directory)

struct FailureCase {
    const char* name;
    std::function<void(const Workdir&)> setup;  // writes the inputs and anything unusual
    int exit_code;
    std::vector<std::string> diagnostic;  // texts the last line of standard error must hold
    long pos_size;                        // bytes of tolvek.pos afterwards, or kept, or not_read
    long dif_size;                        // the same for tolvek.dif
    std::string input = sample_dialogue;
    Options options = {};
    int warnings = 0;  // warning lines before the diagnostic
    // Undoes what the set-up did that removing the directory cannot (a file
    // made immutable), or nothing.
    std::function<void(const Workdir&)> cleanup = {};
    std::vector<std::string> args = {};  // command-line arguments; none for the dialogue
};

// Runs the case in a fresh directory whose outputs hold old_output (unless
// the set-up made them), and checks: the exit code; standard error ends with
// one line of printable text holding the diagnostic texts, after the given
// number of warnings and nothing else; the outputs' sizes, and that a cut output keeps no old line;
// nothing left in the temporary directory.
void check_failure(const FailureCase& c);

void PrintTo(const FailureCase& c, std::ostream* os);

}  // namespace e2e
