#include "text/replaced_file.hpp"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "text/exit_cleanup.hpp"

namespace tolvek {
namespace {

constexpr int max_links = 40;  // as the system follows them
constexpr int max_tries = 8;   // of locking a file another run keeps replacing

std::string directory_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The name the links of `path` lead to, whether or not a file is there yet.
// A loop of links is left to open() to report.
std::string resolved(std::string path) {
    std::string link(PATH_MAX, '\0');
    for (int hops = 0; hops < max_links; ++hops) {
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0) return path;
        const std::string target = link.substr(0, static_cast<std::size_t>(n));
        path = target.front() == '/' ? target : directory_of(path) + target;
    }
    return path;
}

// A hidden name beside `path`: ".NAME." and the suffix.
std::string hidden_name(const std::string& path, const std::string& suffix) {
    const std::string dir = directory_of(path);
    return dir + "." + path.substr(dir.size()) + "." + suffix;
}

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Closes `fd` (if open) and sets it to -1, keeping errno.
void close_quietly(int& fd) {
    const int e = errno;
    if (fd >= 0) ::close(fd);
    fd = -1;
    errno = e;
}

}  // namespace

bool ReplacedFile::open(const std::string& name, bool lock) {
    path_ = resolved(name);
    for (int tries = 0;; ++tries) {
        what_ = "open";
        if (!open_target(lock)) return false;
        if (direct_) {
            fd_ = std::exchange(target_fd_, -1);
            return true;
        }
        if (!lock || target_fd_ < 0) break;
        if (::flock(target_fd_, LOCK_EX | LOCK_NB) != 0) {
            busy_ = errno == EWOULDBLOCK;
            if (busy_) created_ = false;  // the other run's file now
            what_ = "lock";
            abandon();
            return false;
        }
        // Another run may have put its file in place between the open and the
        // lock: the lock must be on the file the name leads to.
        if (still_named() || tries == max_tries) break;
        abandon();
    }
    what_ = "create a file beside";
    if (make_temporary()) return true;
    abandon();
    return false;
}

bool ReplacedFile::open_target(bool lock) {
    created_ = false;
    if (lock) {
        target_fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        created_ = target_fd_ >= 0;
        if (!created_ && errno != EEXIST) return false;
    }
    // Opened for writing, though not written: a file the user may not write
    // is not replaced either.
    if (target_fd_ < 0) target_fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
    if (target_fd_ < 0) return !lock && errno == ENOENT;
    if (::fstat(target_fd_, &target_) != 0) {
        close_quietly(target_fd_);
        return false;
    }
    direct_ = !S_ISREG(target_.st_mode);
    if (created_) created_guard_ = remove_on_signal(path_.c_str(), target_);
    return true;
}

bool ReplacedFile::still_named() const {
    struct stat now;
    return target_fd_ >= 0 && ::stat(path_.c_str(), &now) == 0 && same_file(now, target_);
}

// A file without a name in the final name's directory where the file system
// makes one and /proc can give it a name later, else a hidden named one. It
// takes the owner and permissions of the file it replaces.
bool ReplacedFile::make_temporary() {
    const std::string dir = directory_of(path_);
    if (::access("/proc/self/fd", X_OK) == 0) {
        fd_ = ::open(dir.empty() ? "." : dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
    }
    if (fd_ < 0) {
        temporary_ = hidden_name(path_, "XXXXXX");
        fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
        if (fd_ < 0) {
            temporary_.clear();
            return false;
        }
        guard_temporary();
    }
    const bool replaces = target_fd_ >= 0 && !created_;
    if (replaces && (target_.st_uid != ::geteuid() || target_.st_gid != ::getegid()))
        (void)::fchown(fd_, target_.st_uid, target_.st_gid);
    (void)::fchmod(fd_, replaces ? target_.st_mode & 07777 : new_file_mode());
    return true;
}

// A name for a file made without one, to rename it from.
bool ReplacedFile::name_temporary() {
    const std::string proc = "/proc/self/fd/" + std::to_string(fd_);
    const std::string pid = std::to_string(::getpid());
    for (int n = 0; n < 100; ++n) {
        std::string name = hidden_name(path_, pid + "." + std::to_string(n));
        if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary_ = std::move(name);
            guard_temporary();
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

void ReplacedFile::guard_temporary() {
    struct stat st;
    if (::fstat(fd_, &st) == 0) temporary_guard_ = remove_on_signal(temporary_.c_str(), st);
}

bool ReplacedFile::place() {
    if (fd_ < 0) return true;
    if (direct_) return ::close(std::exchange(fd_, -1)) == 0;
    const bool placed = (!temporary_.empty() || name_temporary()) &&
                        ::close(std::exchange(fd_, -1)) == 0 &&
                        ::rename(temporary_.c_str(), path_.c_str()) == 0;
    if (!placed) {
        abandon();
        return false;
    }
    // Released only now: a signal before the rename removes the temporary,
    // one after it finds the name gone.
    release_on_signal(std::exchange(temporary_guard_, -1));
    release_on_signal(std::exchange(created_guard_, -1));
    temporary_.clear();
    created_ = false;
    close_quietly(target_fd_);  // and with it the lock
    return true;
}

void ReplacedFile::abandon() {
    const int e = errno;
    close_quietly(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    release_on_signal(std::exchange(temporary_guard_, -1));
    temporary_.clear();
    if (created_ && still_named()) ::unlink(path_.c_str());
    release_on_signal(std::exchange(created_guard_, -1));
    created_ = false;
    close_quietly(target_fd_);
    errno = e;
}

bool ReplacedFile::is_file_of(int fd) const {
    struct stat st;
    return target_fd_ >= 0 && fd >= 0 && ::fstat(fd, &st) == 0 && same_file(st, target_);
}

bool ReplacedFile::is_named(const std::string& other) const {
    struct stat st;
    return target_fd_ >= 0 && ::stat(other.c_str(), &st) == 0 && same_file(st, target_);
}

}  // namespace tolvek
