/*
 * Gives tests a Console that writes to two temporary files and reads each back whole as a string.
 * out_ and err_ are declared before con, so both files are open when con is built from their
 * descriptors; copying is deleted so two objects never close the same files.
 */
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

#include "text/console.hpp"

namespace tolvek {

// A console whose two streams go to temporary files, read back whole.
class CapturedConsole {
  public:
    CapturedConsole()
        : out_(std::tmpfile()), err_(std::tmpfile()), con(fileno(out_), fileno(err_)) {}
    ~CapturedConsole() {
        std::fclose(out_);
        std::fclose(err_);
    }
    CapturedConsole(const CapturedConsole&) = delete;
    CapturedConsole& operator=(const CapturedConsole&) = delete;

    std::string out() const { return contents(out_); }
    std::string err() const { return contents(err_); }

  private:
    // Rewinds and reads through the raw descriptor instead of the FILE buffer, so every read sees
    // all that was written.
    static std::string contents(std::FILE* f) {
        std::string s;
        char buf[4096];
        ::lseek(fileno(f), 0, SEEK_SET);
        for (ssize_t n; (n = ::read(fileno(f), buf, sizeof buf)) > 0;)
            s.append(buf, static_cast<std::size_t>(n));
        return s;
    }
    std::FILE* out_;
    std::FILE* err_;

  public:
    Console con;
};

}  // namespace tolvek
