#include "run/foreign_track.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "text/console.hpp"
#include "text/failure.hpp"
#include "text/real_parse.hpp"
#include "text/shown.hpp"

namespace tolvek {

namespace {

const char* role_of(Track t) {
    return t == Track::gps ? "GPS file" : "INS file";
}

bool separator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == '\r';
}

// The first line with any text holds numbers only (an empty file counts as
// tolvek's too: tolvek says what is wrong with it).
bool numbers_first(int fd) {
    std::array<char, 4096> head;
    const ssize_t n = ::pread(fd, head.data(), head.size(), 0);
    if (n <= 0) return true;
    std::string_view text(head.data(), static_cast<std::size_t>(n));
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        bool any = false;
        for (std::size_t i = 0; i < line.size();) {
            while (i < line.size() && separator(line[i])) ++i;
            if (i == line.size()) break;
            const std::size_t start = i;
            while (i < line.size() && !separator(line[i])) ++i;
            double v;
            if (parse_real(line.data() + start, line.data() + i, v) != ParseStatus::ok)
                return false;
            any = true;
        }
        if (any) return true;
    }
    return true;
}

// tolvek-convert beside this program, or in the tools/ folder beside it (as built).
std::string converter() {
    std::array<char, 4096> self{};
    const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (n <= 0) return {};
    std::string dir(self.data(), static_cast<std::size_t>(n));
    dir.erase(dir.rfind('/') + 1);
    for (const char* place : {"tolvek-convert", "tools/tolvek-convert"}) {
        const std::string path = dir + place;
        if (::access(path.c_str(), X_OK) == 0) return path;
    }
    return {};
}

// Runs the converter with its output into `out` and its standard error into `said`.
int run_converter(const std::string& program, const std::vector<std::string>& args, int out,
                  int said) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const int none = ::open("/dev/null", O_RDONLY);
        if (none < 0 || ::dup2(none, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
            ::dup2(said, STDERR_FILENO) < 0)
            ::_exit(127);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

[[noreturn]] void cannot_convert(const std::string& what) {
    throw RunFailure{exit_file, "cannot create a temporary file to convert " + what + ": " +
                                    std::strerror(errno)};
}

// The reason the converter gave for failing, its last line, for tolvek's one
// diagnostic: ": " and the line without the converter's name, or nothing.
std::string reason(int said) {
    std::array<char, 4096> tail;
    struct stat st;
    if (::fstat(said, &st) != 0) return {};
    const off_t from = st.st_size > off_t{tail.size()} ? st.st_size - off_t{tail.size()} : 0;
    const ssize_t n = ::pread(said, tail.data(), tail.size(), from);
    if (n <= 0) return {};
    std::string_view text(tail.data(), static_cast<std::size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    text.remove_prefix(std::min(text.size(), text.rfind('\n') + 1));  // npos + 1 is 0
    constexpr std::string_view own_name = "tolvek-convert: ";
    if (text.starts_with(own_name)) text.remove_prefix(own_name.size());
    return text.empty() ? std::string() : ": " + shown(text);
}

// The converter's summary, from `said` to the console's standard error, where
// it would have gone had it not been held back in case of a failure.
void pass_on(int said, Console& con) {
    std::array<char, 4096> block;
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(said, block.data(), block.size(), at);
        if (n <= 0) return;
        con.pass_on({block.data(), static_cast<std::size_t>(n)});
        at += n;
    }
}

}  // namespace

FileHandle in_tolvek_layout(FileHandle file, const std::string& name, Track track, bool numbered,
                            bool resample, Console& con, bool& converted) {
    converted = false;
    const bool own = (track == Track::gps && numbered) || numbers_first(file.get());
    if (own && !resample) return file;
    const std::string what = describe(role_of(track), name);
    const std::string program = converter();
    if (program.empty())
        throw RunFailure{exit_bad_value, what +
                                             " is not in tolvek's layout, and tolvek-convert, "
                                             "which reads other formats, is not beside tolvek"};
    FileHandle out(anonymous_file(temp_dir()));
    if (out.get() < 0) cannot_convert(what);
    // What the converter says is held back: a failure is said in one line.
    FileHandle said(anonymous_file(temp_dir()));
    if (said.get() < 0) cannot_convert(what);
    std::vector<std::string> args;
    if (track == Track::ins) args = {"--to", "ins"};
    if (numbered) args.insert(args.end(), {"--from", "numbered"});
    if (resample) args.push_back("--resample");
    args.push_back(name.starts_with('-') ? "./" + name : name);  // a name, not an option
    const int code = run_converter(program, args, out.get(), said.get());
    if (code != 0)
        throw RunFailure{exit_bad_value, what + " could not be converted" + reason(said.get()) +
                                             " (tolvek-convert exit code " + std::to_string(code) +
                                             ")"};
    pass_on(said.get(), con);
    if (::lseek(out.get(), 0, SEEK_SET) != 0)
        throw RunFailure{exit_file,
                         "cannot rewind the converted " + what + ": " + std::strerror(errno)};
    converted = true;
    return out;
}

}  // namespace tolvek
