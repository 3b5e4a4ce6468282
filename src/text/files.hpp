#pragma once

#include <string>

namespace tolvek {

// A file descriptor closed when it goes out of scope.
class FileHandle {
  public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileHandle& operator=(FileHandle&& other) noexcept;
    int get() const { return fd_; }

  private:
    int fd_ = -1;
};

// How a file is named in diagnostics: its role and its name, e.g. GPS file
// "gps.txt", with control and non-ASCII bytes of the name shown as \xNN.
std::string describe(const std::string& role, const std::string& name);

// Opens an input file for reading. A missing file, a directory, an empty
// name or one too long for the system ends the run with exit code 8; a file that exists but cannot
// be opened ends it with exit code 12.
FileHandle open_input(const std::string& role, const std::string& name);

// The system's temporary directory: TMPDIR, else /tmp.
std::string temp_dir();

// A file without a name in `dir`, open for reading and writing, where the file
// system allows it; otherwise a named one that is unlinked at once, so nothing
// is left behind in either case. A descriptor, or -1 with errno set.
int anonymous_file(const std::string& dir);
// The fallback of anonymous_file(): a new file in `dir`, unlinked at once.
int unlinked_file(const std::string& dir);

}  // namespace tolvek
