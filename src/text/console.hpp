#pragma once

#include <cstdint>
#include <string_view>

#include "tolvek/messages.hpp"

namespace tolvek {

// The console streams of a run. Lines are written in their visible form and
// go out at once, so progress shows while a long run works. A console made
// over a Messages function hands every line to it instead: standard output's
// lines as progress, warnings as warnings, other lines as notes.
class Console {
  public:
    Console(int out_fd, int err_fd) : out_fd_(out_fd), err_fd_(err_fd) {}
    explicit Console(const Messages& sink) : sink_(&sink) {}

    // A line as given (a free-form text or a composed fixed-form line).
    void line(std::string_view text);
    // A free-form line with a number: the text, then one blank and the number.
    void line(std::string_view text, std::int64_t number);
    // One line on standard error.
    void error(std::string_view text);
    // A warning: "tolvek: warning: " and the text on standard error.
    void warning(std::string_view text);
    // Text on standard error as it stands, line ends included (what another
    // program said, passed on).
    void pass_on(std::string_view text);

  private:
    int out_fd_ = -1;
    int err_fd_ = -1;
    const Messages* sink_ = nullptr;  // when set, lines go here and not to the descriptors
};

}  // namespace tolvek
