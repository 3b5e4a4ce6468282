/*
 * Runs the tool and other programs as child processes in a fresh temporary directory, and collects
 * their exit status and standard streams. Workdir makes the directory with .tmp and .io inside it.
 * Launch forks, sends the three streams to numbered files under .io, sets TMPDIR and resource
 * limits, and execs; wait() polls until the child ends or a deadline passes, then reads those
 * files back. check_failure builds on this: it seeds the outputs with old_output, runs one
 * FailureCase, and checks the exit code, the final stderr line, the output sizes and the temporary
 * directory.
 */
#include "runner.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes; a missing file throws, so a run that never created an output
// fails with its path named.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Workdir::Workdir() {
    // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must be a mutable string, and
    // dir_ is taken from it only after the call.
    std::string pattern = (fs::temp_directory_path() / "tolvek-e2e-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    tmp_ = dir_ / ".tmp";
    io_ = dir_ / ".io";
    fs::create_directory(tmp_);
    fs::create_directory(io_);
}

Workdir::~Workdir() {
    std::error_code ec;
    // The error_code overload reports failures into ec instead of throwing from a destructor; a
    // file made immutable can survive, which is what FailureCase::cleanup is for.
    fs::remove_all(dir_, ec);
}

void Workdir::write(const std::string& name, const std::string& content) const {
    std::ofstream out(dir_ / name, std::ios::binary);
    out << content;
}

std::string Workdir::read(const std::string& name) const {
    return read_file(dir_ / name);
}

bool Workdir::exists(const std::string& name) const {
    // symlink_status does not follow links, so a dangling symlink still counts as existing.
    return fs::exists(fs::symlink_status(dir_ / name));
}

bool Workdir::tmp_is_empty() const {
    return fs::is_empty(tmp_);
}

namespace {

void limit(int resource, long long amount) {
    // A negative amount means no limit, matching the -1 defaults in Options; a refused limit ends
    // the child with 127, the same code as a failed exec.
    if (amount < 0) return;
    struct rlimit r;
    r.rlim_cur = r.rlim_max = static_cast<rlim_t>(amount);
    if (::setrlimit(resource, &r) != 0) ::_exit(127);
}

}  // namespace

Launch::Launch(const Workdir& dir, const std::vector<std::string>& argv, const std::string& input,
               const Options& options)
    : dir_(dir) {
    // One counter for every launch in the process gives each launch its own stream files (1.stdin,
    // 1.stdout, 2.stdin, …), so several launches can share a directory.
    static int launched = 0;
    std::string stem = std::to_string(++launched);
    in_ = dir.io() / (stem + ".stdin");
    out_ = dir.io() / (stem + ".stdout");
    err_ = dir.io() / (stem + ".stderr");
    std::ofstream(in_, std::ios::binary) << input;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_ = ::fork();
    // The parent returns here; only the child runs the rest, and it leaves by execv or _exit(127),
    // so no test code runs twice.
    if (pid_ != 0) return;
    int in = ::open(in_.c_str(), O_RDONLY);
    int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || ::chdir(dir.path().c_str()) != 0) ::_exit(127);
    if (options.stdout_unread) {
        int ends[2];
        // The read end is closed at once, so the first write to standard output meets a pipe with
        // no reader.
        if (::pipe(ends) != 0) ::_exit(127);
        ::close(ends[0]);
        out = ends[1];
    }
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // The tool gets only its three streams: descriptors inherited from the test
    // runner (make's job pipes, say) would count against an open-files limit.
    ::close_range(3, ~0U, 0);
    ::signal(SIGPIPE, SIG_DFL);
    ::signal(SIGXFSZ, SIG_DFL);
    ::setenv("TMPDIR", dir.tmp().c_str(), 1);
    // The limits come last: the files of the launch itself must not hit them.
    limit(RLIMIT_FSIZE, options.file_size_limit);
    limit(RLIMIT_AS, options.memory_limit);
    limit(RLIMIT_NOFILE, options.open_files_limit);
    ::execv(args[0], args.data());
    ::_exit(127);
}

bool Launch::running() const {
    siginfo_t info{};
    // WNOWAIT leaves the ended child for wait() to collect; si_pid stays 0 while the child has not
    // yet exited.
    return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

Result Launch::wait(std::chrono::milliseconds limit) {
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + limit;
    // Polls every 2 ms rather than blocking, so an overrun is caught; a killed child is still
    // reaped before its streams are read.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the run took longer than " << limit.count() << " ms";
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Result r;
    // A child ended by a signal reports 128 plus that signal; the timeout's SIGKILL gives 137.
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = read_file(out_);
    r.err = read_file(err_);
    return r;
}

Result run_program(const Workdir& dir, const std::vector<std::string>& argv,
                   const std::string& input) {
    return Launch(dir, argv, input).wait();
}

Result run_tolvek(const Workdir& dir, const std::string& input, const Options& options) {
    return Launch(dir, {TOLVEK_BINARY}, input, options).wait();
}

// ---------------------------------------------------------------------------

const std::string sample_gps = "36000 50.0 8.0 100.0\n36001 50.0 8.0 100.0\n36002 50.0 8.0 100.0\n";
// INS times are hours; 0.000277… h is one second, so the three records line up with GPS seconds
// 36000 to 36002, which is 10 h.
const std::string sample_ins =
    "10.0 50.0001 8.0 101.0 1 2 3 0\n"
    "10.0002777777777778 50.0001 8.0 101.0 1 2 3 0\n"
    "10.0005555555555556 50.0001 8.0 101.0 1 2 3 0\n";
const std::string sample_dialogue = "ins.txt\ngps.txt\n10 10.001 0 5 F F\n";
// Made only of 'o' bytes, so any leftover 'o' in a cut output shows that old content survived.
const std::string old_output = std::string(5000, 'o');

namespace {

// The last line of standard error, after checking that it follows
// `warnings` warnings and nothing else, and that it is printable text.
std::string failure_line(const std::string& err, int warnings) {
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(err.back(), '\n') << err;
    if (err.empty()) return "";
    // The search starts before the final newline; for "tolvek: warning: x\nfail\n", last lands on
    // the 'f'.
    std::size_t last = err.rfind('\n', err.size() - 2);
    last = last == std::string::npos ? 0 : last + 1;
    int found = 0;
    for (std::size_t at = 0; at < last; at = err.find('\n', at) + 1, ++found)
        EXPECT_EQ(err.compare(at, 17, "tolvek: warning: "), 0) << "a second diagnostic in " << err;
    EXPECT_EQ(found, warnings) << err;
    std::string line = err.substr(last, err.size() - 1 - last);
    // rfind at position 0 tests whether the line starts with the prefix.
    EXPECT_NE(line.rfind("tolvek: warning: ", 0), 0u) << "the last line is a warning: " << err;
    for (char c : line) {
        auto b = static_cast<unsigned char>(c);
        EXPECT_TRUE(b >= 0x20 && b < 0x7f) << "byte " << int(b) << " in " << line;
    }
    return line;
}

}  // namespace

void check_failure(const FailureCase& c) {
    Workdir d;
    // Before the directory goes, however the checks end.
    struct Cleanup {
        const FailureCase& c;
        const Workdir& d;
        ~Cleanup() {
            if (c.cleanup) c.cleanup(d);
        }
    } cleanup{c, d};
    c.setup(d);
    std::map<std::string, std::string> before;
    for (const char* name : {"tolvek.pos", "tolvek.dif"}) {
        // Only outputs that the setup did not create are seeded; a directory or device made by the
        // setup is left out of before.
        if (!d.exists(name)) d.write(name, old_output);
        if (fs::is_regular_file(d.path() / name)) before[name] = d.read(name);
    }
    std::vector<std::string> argv = {TOLVEK_BINARY};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    Result r = Launch(d, argv, c.input, c.options).wait();
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    std::string line = failure_line(r.err, c.warnings);
    for (const std::string& text : c.diagnostic)
        EXPECT_NE(line.find(text), std::string::npos) << text << " not in " << line;
    EXPECT_EQ(r.out.rfind("- TOLVEK -\n", 0), 0u) << r.out;
    for (auto [name, size] :
         {std::pair{"tolvek.pos", c.pos_size}, std::pair{"tolvek.dif", c.dif_size}}) {
        // not_read skips an output the setup made into something that cannot be read as text.
        if (size == not_read) continue;
        std::string text = d.read(name);
        if (size == kept) {
            EXPECT_EQ(text, before[name]) << name << " changed";
        } else {
            EXPECT_EQ(static_cast<long>(text.size()), size) << name;
            EXPECT_EQ(text.find('o'), std::string::npos) << name << " keeps old content";
        }
    }
    EXPECT_TRUE(d.tmp_is_empty());
}

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace e2e
