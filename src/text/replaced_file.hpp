#pragma once

#include <sys/stat.h>

#include <string>

namespace tolvek {

// An output file that is written beside its final name and put in place
// whole, only when it is complete: until then whatever the name leads to is
// left as it was, so a failure or a kill changes nothing (the new content
// has no name until then, or, where the file system cannot make a file
// without a name, a hidden one beside the final name, removed on a failure
// and by a signal that ends a program that called guard_signals()).
// A name that is a link is followed: the file it leads to is replaced, not
// the link. A device, pipe or socket is written directly, as a stream.
class ReplacedFile {
  public:
    ReplacedFile() = default;
    ~ReplacedFile() { abandon(); }
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    // Prepares the output `name`. With `lock`, the file the name leads to is
    // created empty when it does not exist yet and holds an advisory lock
    // (flock) until the new content is in place or abandoned, and busy() tells
    // when another process held it. False with errno set when it fails; what()
    // then says the step, e.g. "open".
    bool open(const std::string& name, bool lock);
    bool busy() const { return busy_; }
    const char* what() const { return what_; }

    // Where the content goes.
    int fd() const { return fd_; }
    // True when the output is written directly (not a regular file).
    bool direct() const { return direct_; }
    // True when the regular file the name led to when opened is the file of
    // descriptor `fd`, or the one `other` names now.
    bool is_file_of(int fd) const;
    bool is_named(const std::string& other) const;

    // Gives the written content the final name, replacing what it held.
    // False with errno set when that fails; the old file is then left.
    bool place();
    // Drops what was written, and a file that open() created only to lock it.
    void abandon();

  private:
    bool open_target(bool lock);
    bool still_named() const;
    bool make_temporary();
    bool name_temporary();
    void guard_temporary();

    std::string path_;       // the final name, links followed
    std::string temporary_;  // the hidden name of the new content, while it has one
    int target_fd_ = -1;     // the file the name leads to, locked; -1 when none
    int fd_ = -1;
    struct stat target_ {};
    bool direct_ = false;
    bool created_ = false;  // the target was made by open() to hold the lock
    bool busy_ = false;
    const char* what_ = "open";
    // Handles of the named files a signal must remove (exit_cleanup.hpp).
    int temporary_guard_ = -1;
    int created_guard_ = -1;
};

}  // namespace tolvek
