/*
 * Rewrites text byte by byte, keeping printable ASCII and writing any other byte as \x and two
 * lowercase hex digits, and stops once the result reaches the limit.
 */
#include "text/shown.hpp"

namespace tolvek {

std::string shown(std::string_view text, std::size_t limit) {
    std::string s;
    for (unsigned char c : text) {
        if (s.size() >= limit) break;
        if (c >= 0x20 && c < 0x7f) {
            s += static_cast<char>(c);
        } else {
            static const char hex[] = "0123456789abcdef";
            s += "\\x";
            s += hex[c >> 4];
            s += hex[c & 15];
        }
    }
    if (text.size() > limit) s += "...";
    return s;
}

std::string shown(std::string_view text) {
    // With npos as the limit, nothing is ever cut.
    return shown(text, std::string_view::npos);
}

}  // namespace tolvek
