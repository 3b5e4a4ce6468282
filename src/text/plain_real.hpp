#pragma once

// The reader's fast path for ordinary reals, inline so that it folds into the
// per-value loop.

#include <cstdint>

#include "text/digit_words.hpp"

namespace tolvek::plain {

inline constexpr int max_significant = 17;

inline constexpr double exact_powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

inline bool is_plain_end(const char* p) {
    switch (*p) {
        case ' ':
        case '\t':
        case '\n':
        case ',':
        case '/':
            return true;
        case '\r':
            return p[1] == '\n';
        default:
            return false;
    }
}

}  // namespace tolvek::plain

namespace tolvek {

// The common case on a fast path: a real of at most 17 digits, no exponent,
// that ends at a blank, tab, comma, slash or line end, and converts exactly in
// one rounded operation. Reads from p up to and including that terminator,
// and words of eight bytes (digit_words.hpp): the caller's text must end in a
// NUL sentinel followed by at least seven readable bytes. Returns the end of the token;
// returns nullptr, with `out` untouched, for anything else, which
// parse_real then decides. Where both give a value it is the same.
// `decimals` is set to the number of digits after the point.
inline const char* parse_plain_real(const char* p, double& out, int& decimals) {
    using namespace plain;
    using words::eight_digits, words::four_digits;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    std::uint64_t mant = 0;
    int digits = 0;
    decimals = 0;
    for (; is_digit(*p); ++p, ++digits) mant = mant * 10 + static_cast<std::uint64_t>(*p - '0');
    if (*p == '.') {
        const char* first = ++p;
        std::uint64_t group;
        if (digits <= max_significant - 8 && eight_digits(p, group)) {
            mant = mant * 100000000 + group;
            p += 8;
        }
        if (digits + (p - first) <= max_significant - 4 && four_digits(p, group)) {
            mant = mant * 10000 + group;
            p += 4;
        }
        for (; is_digit(*p); ++p) mant = mant * 10 + static_cast<std::uint64_t>(*p - '0');
        decimals = static_cast<int>(p - first);
        digits += decimals;
    }
    // Up to 17 digits, so no digit is dropped and none overflow; exact operands
    // up to 2^53 and 10^22, so the one division rounds correctly.
    if (digits == 0 || digits > max_significant || decimals > 22 ||
        mant > (std::uint64_t{1} << 53) || !is_plain_end(p))
        return nullptr;
    double magnitude = static_cast<double>(mant) / exact_powers[decimals];
    out = negative ? -magnitude : magnitude;
    return p;
}
inline const char* parse_plain_real(const char* p, double& out) {
    int decimals;
    return parse_plain_real(p, out, decimals);
}

// The same fast path for a whole token [b, e) that need not end in a
// terminator: true, with `out` set, when the token is such a real; false, with
// `out` untouched, for anything else, which parse_real then decides.
inline bool parse_plain_token(const char* b, const char* e, double& out) {
    using namespace plain;
    using words::eight_digits, words::four_digits;
    const char* p = b;
    bool negative = p != e && *p == '-';
    if (p != e && (*p == '-' || *p == '+')) ++p;
    std::uint64_t mant = 0;
    int digits = 0;
    int decimals = 0;
    for (; p != e && is_digit(*p); ++p, ++digits)
        mant = mant * 10 + static_cast<std::uint64_t>(*p - '0');
    if (p != e && *p == '.') {
        const char* first = ++p;
        // Groups of digits in one step, only where the token holds them all.
        std::uint64_t group;
        if (e - p >= 8 && digits <= max_significant - 8 && eight_digits(p, group)) {
            mant = mant * 100000000 + group;
            p += 8;
        }
        if (e - p >= 4 && digits + (p - first) <= max_significant - 4 && four_digits(p, group)) {
            mant = mant * 10000 + group;
            p += 4;
        }
        for (; p != e && is_digit(*p) && digits + (p - first) < max_significant; ++p)
            mant = mant * 10 + static_cast<std::uint64_t>(*p - '0');
        decimals = static_cast<int>(p - first);
        digits += decimals;
    }
    if (p != e || digits == 0 || digits > max_significant || decimals > 22 ||
        mant > (std::uint64_t{1} << 53))
        return false;
    double magnitude = static_cast<double>(mant) / exact_powers[decimals];
    out = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace tolvek
