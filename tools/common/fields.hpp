#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "text/fixed_field.hpp"
#include "text/fixed_form.hpp"

namespace tools {

// Numbers written as tolvek writes its fixed fields (the exact binary value
// rounded to the given decimals, ties to even; no minus sign on a printed
// zero), but without the blanks that would pad them to a field width: the
// helpers' own files and reports separate their values by single blanks.

namespace detail {

// round(|v| x 10^D) exactly, ties to even: the mantissa times 10^D (below
// 2^87) shifted by the binary exponent in 128 bits. False from 2^52 on, for
// a result of 2^63 or more, and for NaN and infinities.
template <int D>
inline bool scaled_exactly(double v, std::uint64_t& q) {
    static_assert(1 <= D && D <= 10);
    using tolvek::field::u128;
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t mant = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biased != 0) {
        mant |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    if (e >= 0) return false;
    const int s = -e;
    if (s > 87) {  // below half a unit of the last decimal
        q = 0;
        return true;
    }
    const u128 scaled = u128{mant} * tolvek::field::powers_of_ten[D];
    const u128 truncated = scaled >> s;
    const u128 rest = scaled - (truncated << s);
    const u128 half = u128{1} << (s - 1);
    const u128 rounded = truncated + (rest > half || (rest == half && (truncated & 1)) ? 1 : 0);
    if ((rounded >> 63) != 0) return false;
    q = static_cast<std::uint64_t>(rounded);
    return true;
}

// q with a point before its last D digits, a zero before the point when
// nothing else is there; 22 characters at most.
template <int D>
inline char* put_scaled(char* out, std::uint64_t q, bool minus) {
    char text[24];
    char* p = text + sizeof text;
    for (int k = 0; k < D; ++k, q /= 10) *--p = static_cast<char>('0' + q % 10);
    *--p = '.';
    do {
        *--p = static_cast<char>('0' + q % 10);
        q /= 10;
    } while (q != 0);
    if (minus) *--p = '-';
    const auto length = static_cast<std::size_t>(text + sizeof text - p);
    std::memcpy(out, p, length);
    return out + length;
}

}  // namespace detail

// The simulator writes a gigabyte of these: the usual values take an exact
// integer path; the rest (2^52 and more, NaN, infinities) go through tolvek's
// field writer in a field W wide, which gives asterisks for what does not fit.
// Either way the text is what tolvek prints for the value.
template <int D, int W = 40>
inline char* put_number(char* out, double v) {
    std::uint64_t q;
    if (detail::scaled_exactly<D>(v, q))
        return detail::put_scaled<D>(out, q, std::signbit(v) && q != 0);
    char* end = tolvek::put_field<W, D>(out, v);
    const char* first = out;
    while (*first == ' ') ++first;  // a field always ends in a digit or an asterisk
    const auto length = static_cast<std::size_t>(end - first);
    std::memmove(out, first, length);
    return out + length;
}

// The same with the decimals known only at run time (0 to 20); with none, a
// whole number without the point that a field of no decimals ends in.
std::string number_text(double v, int decimals);

// A real right-aligned in `width` characters, as tolvek prints it.
std::string field_text(double v, int width, int decimals);

}  // namespace tools
