#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "text/block_input.hpp"
#include "text/real_parse.hpp"

namespace tolvek {

// The kinds of value a free-form read takes, in the order of Target's alternatives.
enum class Kind : unsigned char { real, integer, logical };

// One variable of a free-form read: the caller's double, 32-bit integer or
// logical, which the read sets or leaves as it was.
struct Target {
    std::variant<double*, std::int32_t*, bool*> to;

    Kind kind() const { return static_cast<Kind>(to.index()); }
};
inline Target real_var(double& v) {
    return {&v};
}
inline Target integer_var(std::int32_t& v) {
    return {&v};
}
inline Target logical_var(bool& v) {
    return {&v};
}

enum class ReadStatus { complete, end_of_file, bad_value };

enum class Fault { unreadable, out_of_range, bad_repeat, too_long, line_too_long };

// Where and why the last read failed on a value.
struct BadValue {
    std::string text;  // the offending token, shortened for a one-line message
    long line = 0;     // [1, ...) line of the input where the token starts
    Kind kind = Kind::real;
    Fault fault = Fault::unreadable;
};

// The lines a complete read took its values from, for a caller that warns
// about records spread over several lines.
struct RecordLines {
    long first = 0;                   // [1, ...) line of the record's first value
    long last = 0;                    // [first, ...) line of its last value
    std::size_t first_line_vars = 0;  // variables the first line's values went to

    bool operator==(const RecordLines&) const = default;
};

// Free-form records over a block input. Values are separated by blanks, tabs,
// commas and line ends (LF, CR LF, or a CR that is the last byte of the
// input); each read starts on a new line and ignores what is left of its last
// line. Null values, r* and a slash leave variables unchanged; r*v repeats v.
// A value may be as long as the block's capacity; a longer one is refused.
// Nothing is allocated per value.
//
// The reader refers to its input, so it is neither copied nor moved.
class FreeReader {
  public:
    explicit FreeReader(BlockInput& in) : in_(in) {}
    FreeReader(const FreeReader&) = delete;
    FreeReader& operator=(const FreeReader&) = delete;

    // One record into `vars` (at least one). On bad_value, bad() says why and
    // the variables before the bad one may already hold this record's values.
    ReadStatus read(std::span<const Target> vars);

    // After a complete read: the lines its values came from. A null value,
    // r* and a slash count as values; r*v and r* count as r variables.
    RecordLines record_lines() const { return {first_line_, line_, first_line_vars_}; }

    // Whole-line text input: the first out.size() characters of the next line
    // into `out`, padded with blanks, and the full length of the line (its
    // characters before the line end, which may be more than out.size():
    // the caller can tell that the name was cut) into `length`.
    // end_of_file at the end of the input; bad_value (Fault::line_too_long)
    // when the line is longer than the block's capacity.
    ReadStatus read_line(std::span<char> out, std::size_t& length);
    // The same, and the line's length without its trailing blanks into
    // `text_length`: a blank-padded line is no longer than its text.
    ReadStatus read_line(std::span<char> out, std::size_t& length, std::size_t& text_length);

    // Passes over the next line unread (a header line), with the same limit
    // and results as read_line.
    ReadStatus skip_line();

    // [1, ...) line of the read position: read_line() moves it on only past
    // a line end, so a last line that did not end leaves it where it was.
    long line() const { return line_; }

    const BadValue& bad() const { return bad_; }
    // One line for a person: the source, the line and what is wrong with the value.
    std::string bad_message() const;
    const std::string& name() const { return in_.name(); }

  private:
    int peek(std::size_t ahead);
    int next_value_char();
    bool read_plain(std::span<const Target> vars);
    template <std::size_t N>
    bool read_plain(const Target* vars);
    ReadStatus take_value(std::span<const Target> vars, std::size_t& k);
    bool take_token(const char*& b, const char*& e);
    bool is_token_end(const char* p);
    ReadStatus assign(const char* b, const char* e, std::span<const Target> vars, std::size_t& k);
    bool store(const char* b, const char* e, const Target& var);
    ReadStatus fail(const char* b, const char* e, Kind kind, Fault fault);
    bool pass_rest_of_line();
    ReadStatus whole_line(char* out, std::size_t width, std::size_t& length,
                          std::size_t* text_length);

    BlockInput& in_;
    long line_ = 1;           // [1, ...) line of the read position
    bool line_open_ = false;  // part of the current line has been read
    long first_line_ = 0;     // of the last complete record
    std::size_t first_line_vars_ = 0;
    BadValue bad_;
};

}  // namespace tolvek
