#pragma once

// Decimal digits worked on a whole 64-bit word at a time, for the reader's
// and the field writer's fast paths.
//
// Byte order: a word holds text with its first character in the lowest
// byte, as a little-endian load or store of the text gives it. Every routine
// here, and the words the field writer builds from them, rely on that; the
// assertion below stops the build on any other machine.
//
// Divisions by constants are done by multiplying and shifting; each one
// states the range of its dividend where the result is exact, and the
// callers stay inside it.

#include <bit>
#include <cstdint>
#include <cstring>

namespace tolvek::words {

static_assert(std::endian::native == std::endian::little,
              "digit words assume the first character in the lowest byte");

// The value of the eight ASCII characters at p when all eight are digits
// '0' to '9'; false otherwise. Reads exactly 8 bytes. Exact for every eight-
// digit string (value 0 to 99999999): a byte passes when its high nibble is
// 3 and the high nibble of it plus 6 is still 3, i.e. 0x30 to 0x39; a byte of
// 0xfa or more fails its own test whatever carry it passes on. The digits are
// then combined in place: bytes into pairs (at most 99, so no byte carries),
// pairs into groups of four and the two groups into one value below 2^32.
inline bool eight_digits(const char* p, std::uint64_t& value) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    constexpr std::uint64_t high_nibbles = 0xf0f0f0f0f0f0f0f0ull;
    if (((v & high_nibbles) | (((v + 0x0606060606060606ull) & high_nibbles) >> 4)) !=
        0x3333333333333333ull)
        return false;
    v -= 0x3030303030303030ull;
    v = v * 10 + (v >> 8);  // pairs
    v = (((v & 0x000000ff000000ffull) * (100 + (1000000ull << 32))) +
         (((v >> 16) & 0x000000ff000000ffull) * (1 + (10000ull << 32)))) >>
        32;
    value = v;
    return true;
}

// The same for the four characters at p (value 0 to 9999); reads exactly 4 bytes.
inline bool four_digits(const char* p, std::uint64_t& value) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    constexpr std::uint32_t high_nibbles = 0xf0f0f0f0u;
    if (((v & high_nibbles) | (((v + 0x06060606u) & high_nibbles) >> 4)) != 0x33333333u)
        return false;
    v -= 0x30303030u;
    v = v * 10 + (v >> 8);  // pairs
    value = (v & 0xff) * 100 + ((v >> 16) & 0xff);
    return true;
}

// The eight decimal digits of x (0 to 99999999), leading zeros included, as
// the characters of one word: x / 10^4 and x % 10^4 in two 32-bit lanes, each
// split into hundreds and the rest in 16-bit lanes, then into tens and units
// in bytes. n / 100 is (n * 10486) >> 20, exact for 0 <= n < 43699 (used
// below 10^4, so no lane overflows its 32 bits); n / 10 is (n * 103) >> 10,
// exact for 0 <= n < 179 (used below 100, products below 2^16).
[[gnu::always_inline]] inline std::uint64_t digits8(std::uint32_t x) {
    std::uint64_t v = (x / 10000) | (std::uint64_t{x % 10000} << 32);
    std::uint64_t hundreds = ((v * 10486) >> 20) & 0x0000007f0000007full;
    v = hundreds | ((v - hundreds * 100) << 16);
    std::uint64_t tens = ((v * 103) >> 10) & 0x000f000f000f000full;
    v = tens | ((v - tens * 10) << 8);
    return v | 0x3030303030303030ull;
}

// The same for x from 0 to 9999, cheaper: its four digits in the high four
// bytes, '0' in the low four. Same divisions, same ranges.
[[gnu::always_inline]] inline std::uint64_t digits4(std::uint32_t x) {
    std::uint64_t v = x;
    std::uint64_t hundreds = ((v * 10486) >> 20) & 0x7f;
    v = hundreds | ((v - hundreds * 100) << 16);
    std::uint64_t tens = ((v * 103) >> 10) & 0x000f000full;
    v = tens | ((v - tens * 10) << 8);
    return (v << 32) | 0x3030303030303030ull;
}

}  // namespace tolvek::words
