/*
 * Reads NMEA sentence framing: it strips an Android logger wrapper, checks the two-hex-digit XOR
 * checksum after the last '*', and picks the sentence type out of a five-character address.
 */
#include "formats/nmea_sentence.hpp"

#include <algorithm>

#include "formats/fields.hpp"

namespace tolvek::formats {

namespace {

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool digits(std::string_view t) {
    return !t.empty() &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string_view unwrapped(std::string_view line) {
    constexpr std::string_view prefix = "NMEA,";
    if (!line.starts_with(prefix)) return line;
    line.remove_prefix(prefix.size());
    // The logger's time follows the checksum after a comma.
    const std::size_t star = line.rfind('*');
    // star + 3 is the comma after the two checksum digits, so the cut keeps the sentence up to and
    // including them.
    if (star != std::string_view::npos && star + 3 < line.size() && line[star + 3] == ',' &&
        digits(line.substr(star + 4)))
        line = line.substr(0, star + 3);
    return line;
}

bool checked(std::string_view sentence, std::string_view& body) {
    const std::size_t star = sentence.rfind('*');
    if (sentence.empty() || sentence[0] != '$' || star == std::string_view::npos ||
        star + 3 > sentence.size())
        return false;
    const int hi = hex(sentence[star + 1]);
    const int lo = hex(sentence[star + 2]);
    // Anything but blanks after the checksum digits refuses the sentence.
    if (hi < 0 || lo < 0 || !trimmed(sentence.substr(star + 3)).empty()) return false;
    unsigned sum = 0;
    // For example, the body "A" sums to 0x41, so it needs "*41" (in either case).
    for (std::size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(sentence[i]);
    body = sentence.substr(1, star - 1);
    return sum == static_cast<unsigned>(hi * 16 + lo);
}

std::string_view sentence_type(std::string_view address) {
    // "GPGGA" gives "GGA"; an address of any other length gives empty.
    return address.size() == 5 ? address.substr(2) : std::string_view{};
}

}  // namespace tolvek::formats
