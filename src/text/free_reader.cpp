#include "text/free_reader.hpp"

#include <array>
#include <cstring>

#include "text/shown.hpp"

namespace tolvek {
namespace {

constexpr int end_of_input = -1;
constexpr std::size_t shown_text = 40;
constexpr std::size_t no_count = static_cast<std::size_t>(-1);

// Characters that may end a token; NUL and CR need a second look.
constexpr std::array<bool, 256> token_stops = [] {
    std::array<bool, 256> t{};
    for (unsigned char c : {' ', '\t', ',', '/', '\n', '\r', '\0'}) t[c] = true;
    return t;
}();

// A token parsed into the variable of its kind; a missing kind does not compile.
struct Parse {
    const char* b;
    const char* e;
    ParseStatus operator()(double* v) const { return parse_real(b, e, *v); }
    ParseStatus operator()(std::int32_t* v) const { return parse_integer(b, e, *v); }
    ParseStatus operator()(bool* v) const { return parse_logical(b, e, *v); }
};

}  // namespace

// The character `ahead` bytes past the read position, or end_of_input (also
// when the block is full before it, which the callers rule out or check).
int FreeReader::peek(std::size_t ahead) {
    while (in_.pos_ + ahead >= in_.end_) {
        if (!in_.fill()) return end_of_input;
    }
    return static_cast<unsigned char>(in_.data()[in_.pos_ + ahead]);
}

// Passes over blanks, tabs and line ends; returns the next character.
int FreeReader::next_value_char() {
    for (;;) {
        const char* d = in_.data();
        std::size_t p = in_.pos_;
        for (;; ++p) {
            char c = d[p];
            if (c == ' ' || c == '\t') continue;
            if (c != '\n') break;
            ++line_;
        }
        in_.pos_ = p;
        if (d[p] != '\0' && d[p] != '\r') return static_cast<unsigned char>(d[p]);
        // The end of the block, a CR, or a NUL in the data: a closer look.
        int c = peek(0);
        if (c == '\r') {
            int after = peek(1);
            if (after == '\n' || after == end_of_input) {  // CR LF, or a CR ending the input
                in_.pos_ += after == '\n' ? 2 : 1;
                ++line_;
                continue;
            }
        }
        if (c == ' ' || c == '\t' || c == '\n') continue;  // only after a refill
        return c;
    }
}

// A NUL is data unless it is the sentinel; a CR ends a token only before LF
// or as the last byte of the input.
bool FreeReader::is_token_end(const char* p) {
    switch (*p) {
        case '\0':
            return p == in_.data() + in_.end_;
        case '\r': {
            int after = peek(static_cast<std::size_t>(p - (in_.data() + in_.pos_)) + 1);
            return after == '\n' || after == end_of_input;
        }
        default:
            return true;
    }
}

// The token at the read position, kept whole in the block, as [b, e); false
// when it is longer than the block's capacity. A full block with no token end
// in it holds at least capacity + 1 characters of the token.
bool FreeReader::take_token(const char*& b, const char*& e) {
    std::size_t length = 0;
    for (;;) {
        const char* start = in_.data() + in_.pos_;
        const char* p = start + length;
        while (!token_stops[static_cast<unsigned char>(*p)]) ++p;
        length = static_cast<std::size_t>(p - start);
        if (*p == '\0' && p == in_.data() + in_.end_) {
            if (in_.fill()) continue;
            break;  // the end of the input, or a full block
        }
        if (is_token_end(p)) break;
        ++length;
    }
    b = in_.data() + in_.pos_;
    e = b + length;
    if (length > in_.capacity()) return false;
    in_.pos_ += length;
    return true;
}

ReadStatus FreeReader::fail(const char* b, const char* e, Kind kind, Fault fault) {
    bad_ = BadValue{shown({b, static_cast<std::size_t>(e - b)}, shown_text), line_, kind, fault};
    return ReadStatus::bad_value;
}

std::string FreeReader::bad_message() const {
    static const char* const kinds[] = {"a real number", "an integer", "a logical (T or F)"};
    const char* kind = kinds[static_cast<int>(bad_.kind)];
    std::string where = in_.name() + ", line " + std::to_string(bad_.line) + ": ";
    std::string text = "\"" + bad_.text + "\"";
    std::string limit = std::to_string(in_.capacity());
    switch (bad_.fault) {
        case Fault::unreadable:
            break;
        case Fault::out_of_range:
            return where + text + " is out of the range of " + kind;
        case Fault::bad_repeat:
            return where + text + " has an invalid repeat count";
        case Fault::too_long:
            return where + "a value longer than " + limit + " characters (" + text + ")";
        case Fault::line_too_long:
            return where + "a line longer than " + limit + " characters (" + text + ")";
    }
    return where + "cannot read " + text + " as " + kind;
}

bool FreeReader::store(const char* b, const char* e, const Target& var) {
    ParseStatus s = std::visit(Parse{b, e}, var.to);
    if (s == ParseStatus::ok) return true;
    fail(b, e, var.kind(), s == ParseStatus::bad ? Fault::unreadable : Fault::out_of_range);
    return false;
}

// Assigns one token to vars[k], or a repeat r*v / r* to vars[k] onwards;
// copies beyond the last variable are dropped. A repeat is an unsigned digit
// string before the star; a logical token with a star and no such count
// (F*T, .T*) is a single value, decided by its first letter, while for a
// number it is a bad repeat.
ReadStatus FreeReader::assign(const char* b, const char* e, std::span<const Target> vars,
                              std::size_t& k) {
    const char* star =
        static_cast<const char*>(std::memchr(b, '*', static_cast<std::size_t>(e - b)));
    bool counted = star != nullptr && star != b;
    for (const char* p = b; counted && p < star; ++p) counted = *p >= '0' && *p <= '9';
    if (!counted) {
        if (star != nullptr && vars[k].kind() != Kind::logical)
            return fail(b, e, vars[k].kind(), Fault::bad_repeat);
        if (!store(b, e, vars[k])) return ReadStatus::bad_value;
        ++k;
        return ReadStatus::complete;
    }
    std::size_t count = 0;
    for (const char* p = b; p < star; ++p) {
        count = count * 10 + static_cast<std::size_t>(*p - '0');
        if (count > vars.size()) count = vars.size() + 1;  // more than enough copies
    }
    if (count == 0) return fail(b, e, vars[k].kind(), Fault::bad_repeat);
    for (std::size_t c = 0; c < count && k < vars.size(); ++c, ++k) {
        if (star + 1 != e && !store(star + 1, e, vars[k])) return ReadStatus::bad_value;
    }
    return ReadStatus::complete;
}

// The value (or repeat) at the read position into vars[k] onwards; ordinary
// reals take the fast path, everything else the exact general one.
ReadStatus FreeReader::take_value(std::span<const Target> vars, std::size_t& k) {
    if (double* const* real = std::get_if<double*>(&vars[k].to)) {
        const char* start = in_.data() + in_.pos_;
        const char* end = parse_plain_real(start, **real);
        if (end != nullptr) {
            in_.pos_ += static_cast<std::size_t>(end - start);
            ++k;
            return ReadStatus::complete;
        }
    }
    const char* b;
    const char* e;
    if (!take_token(b, e)) return fail(b, e, vars[k].kind(), Fault::too_long);
    return assign(b, e, vars, k);
}

// The common record on a fast path: reals of the plain form separated by
// blanks or tabs, all on the current line and in the current block. The
// values are held aside and given to the variables only when the record is
// whole; anything else (nulls, repeats, slashes, a record over several lines,
// the end of the block) returns false with nothing changed, and the general
// path reads the record. The count of variables is a constant here, so the
// checks and the hand-over unroll.
template <std::size_t N>
bool FreeReader::read_plain(const Target* vars) {
    for (std::size_t k = 0; k < N; ++k) {
        if (vars[k].kind() != Kind::real) return false;
    }
    double values[N];
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const char* p = in_.data() + in_.pos_;
    while (blank(*p)) ++p;
    for (std::size_t k = 0;; ++k) {
        p = parse_plain_real(p, values[k]);
        if (p == nullptr) return false;
        if (k + 1 == N) break;
        // Values in between end at a blank or tab, often a single one.
        if (!blank(*p)) return false;
        do ++p;
        while (blank(*p));
    }
    for (std::size_t k = 0; k < N; ++k) **std::get_if<double*>(&vars[k].to) = values[k];
    in_.pos_ = static_cast<std::size_t>(p - in_.data());
    first_line_ = line_;
    first_line_vars_ = N;
    return true;
}

// The record lengths of the tool's files: GPS (4 or 5 values) and INS (8).
bool FreeReader::read_plain(std::span<const Target> vars) {
    switch (vars.size()) {
        case 4:
            return read_plain<4>(vars.data());
        case 5:
            return read_plain<5>(vars.data());
        case 8:
            return read_plain<8>(vars.data());
        default:
            return false;
    }
}

ReadStatus FreeReader::read(std::span<const Target> vars) {
    if (line_open_) {
        if (in_.data()[in_.pos_] == '\n') {  // the usual end of a record's line
            ++in_.pos_;
            ++line_;
        } else if (!pass_rest_of_line()) {
            return ReadStatus::end_of_file;
        }
    }
    line_open_ = true;
    if (read_plain(vars)) return ReadStatus::complete;
    std::size_t k = 0;
    std::size_t first_vars = no_count;
    int c = next_value_char();
    first_line_ = line_;
    for (;; c = next_value_char()) {
        if (c == end_of_input) return ReadStatus::end_of_file;
        if (first_vars == no_count && line_ != first_line_) first_vars = k;
        if (c == '/') {
            ++in_.pos_;
            break;
        }
        if (c == ',') {
            ++in_.pos_;
            ++k;  // a null value
        } else {
            if (take_value(vars, k) != ReadStatus::complete) return ReadStatus::bad_value;
            if (k < vars.size() && next_value_char() == ',') ++in_.pos_;  // the value's separator
        }
        // The read ends with its last variable, on the line that gave it.
        if (k >= vars.size()) break;
    }
    first_line_vars_ = first_vars == no_count ? k : first_vars;
    return ReadStatus::complete;
}

// What is left of the current line, passed over without a limit: what
// follows a record's last value may be of any length. False at end of input
// when nothing was left.
bool FreeReader::pass_rest_of_line() {
    line_open_ = false;
    bool any = false;
    for (;;) {
        if (in_.pos_ < in_.end_) {
            any = true;
            const char* d = in_.data();
            const void* nl = std::memchr(d + in_.pos_, '\n', in_.end_ - in_.pos_);
            if (nl != nullptr) {
                in_.pos_ = static_cast<std::size_t>(static_cast<const char*>(nl) - d) + 1;
                ++line_;
                return true;
            }
            in_.pos_ = in_.end_;
        }
        if (!in_.fill()) return any;
    }
}

// The next line as a whole, up to the block's capacity: its first `width`
// characters into `out` (when there is one), its full length, and that
// length without trailing blanks (when asked for).
ReadStatus FreeReader::whole_line(char* out, std::size_t width, std::size_t& length,
                                  std::size_t* text_length, const char** text) {
    if (line_open_ && !pass_rest_of_line()) return ReadStatus::end_of_file;
    line_open_ = false;
    std::size_t scanned = 0;  // bytes of the line known to hold no LF
    const char* nl;
    for (;;) {
        const char* start = in_.data() + in_.pos_;
        nl = static_cast<const char*>(
            std::memchr(start + scanned, '\n', in_.end_ - in_.pos_ - scanned));
        if (nl != nullptr) break;
        scanned = in_.end_ - in_.pos_;
        if (in_.fill()) continue;
        if (in_.full()) break;  // capacity + 2 bytes and no line end
        if (scanned == 0) return ReadStatus::end_of_file;
        break;
    }
    const char* start = in_.data() + in_.pos_;
    std::size_t bytes = nl != nullptr ? static_cast<std::size_t>(nl - start) : scanned;
    // A CR before the LF, or as the last byte of the input, is part of the line end.
    length = bytes > 0 && start[bytes - 1] == '\r' ? bytes - 1 : bytes;
    if (length > in_.capacity())
        return fail(start, start + length, Kind::real, Fault::line_too_long);
    if (text_length != nullptr) {
        std::size_t n = length;
        while (n > 0 && start[n - 1] == ' ') --n;
        *text_length = n;
    }
    if (text != nullptr) *text = start;
    if (out != nullptr) {
        std::size_t taken = length < width ? length : width;
        std::memcpy(out, start, taken);
        std::memset(out + taken, ' ', width - taken);
    }
    in_.pos_ += bytes;
    if (nl != nullptr) {
        ++in_.pos_;
        ++line_;
    }
    return ReadStatus::complete;
}

ReadStatus FreeReader::read_line(std::span<char> out, std::size_t& length) {
    return whole_line(out.data(), out.size(), length, nullptr);
}

ReadStatus FreeReader::read_line(std::span<char> out, std::size_t& length,
                                 std::size_t& text_length) {
    return whole_line(out.data(), out.size(), length, &text_length);
}

ReadStatus FreeReader::view_line(std::string_view& line) {
    std::size_t length = 0;
    const char* text = nullptr;
    const ReadStatus s = whole_line(nullptr, 0, length, nullptr, &text);
    if (s == ReadStatus::complete) line = {text, length};
    return s;
}

ReadStatus FreeReader::skip_line() {
    std::size_t length;
    return whole_line(nullptr, 0, length, nullptr);
}

}  // namespace tolvek
