/*
 * Provides an owning descriptor wrapper, input opening that classifies failures into exit codes,
 * and temporary files that leave no name behind. open_input checks the name with stat before
 * opening it. anonymous_file falls back to unlinked_file when the file system cannot make unnamed
 * files.
 */
#include "text/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "text/failure.hpp"
#include "text/shown.hpp"

namespace tolvek {

FileHandle::~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        // The descriptor already held is closed before another is taken. Self-assignment is
        // skipped so it does not close its own descriptor.
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

std::string describe(const std::string& role, const std::string& name) {
    return role + " \"" + shown(name) + "\"";
}

FileHandle open_input(const std::string& role, const std::string& name) {
    if (name.empty()) throw RunFailure{exit_missing, role + " name is empty"};
    if (name.find('\0') != std::string::npos)
        throw RunFailure{exit_missing, describe(role, name) + " does not exist (NUL in its name)"};
    struct stat st;
    // stat sorts missing, overlong and directory names into exit_missing. Any other stat error,
    // such as EACCES, falls through to open, which reports it with exit_file.
    if (::stat(name.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw RunFailure{exit_missing, describe(role, name) + " does not exist"};
        // No file can have such a name: a bad name, as a missing file is.
        if (errno == ENAMETOOLONG)
            throw RunFailure{exit_missing,
                             describe(role, name) + " does not exist (its name is too long)"};
    } else if (S_ISDIR(st.st_mode)) {
        throw RunFailure{exit_missing, describe(role, name) + " is a directory"};
    }
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw RunFailure{exit_file,
                         "cannot open " + describe(role, name) + ": " + std::strerror(errno)};
    return FileHandle(fd);
}

std::string temp_dir() {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    // If the system lookup fails, /tmp is used.
    return ec ? std::string("/tmp") : dir.string();
}

int anonymous_file(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Only the errors meaning unnamed files are unsupported lead to the fallback. Other failures
    // return -1 with errno kept.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    return unlinked_file(dir);
}

int unlinked_file(const std::string& dir) {
    std::string pattern = dir + "/tolvek-XXXXXX";
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    // The name is removed at once; the file lives only as long as the descriptor stays open.
    if (fd >= 0) ::unlink(pattern.c_str());
    return fd;
}

}  // namespace tolvek
