#include "tolvek/markup.hpp"

#include <cstddef>

namespace tolvek {

namespace {

// Bytes of the UTF-8 character at s[i], 0 when the bytes there are none (a
// file name in another encoding).
std::size_t utf8_length(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80                ? 1
                          : c >= 0xc2 && c < 0xe0 ? 2
                          : c >= 0xe0 && c < 0xf0 ? 3
                          : c >= 0xf0 && c < 0xf5 ? 4
                                                  : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return 0;
    return n;
}

// `s` as XML text (the five markup characters as entities) or as a JSON
// string (quotes and backslashes escaped). Control characters, which XML 1.0
// does not allow, and bytes that are not UTF-8 become '?'.
std::string escaped(std::string_view s, bool json) {
    std::string out = json ? "\"" : "";
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8_length(s, i);
        const char c = s[i];
        if (n > 1) {
            out.append(s.substr(i, n));
        } else if (n == 0 || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            out += '?';
        } else if (json) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        } else {
            switch (c) {
                case '&':
                    out += "&amp;";
                    break;
                case '<':
                    out += "&lt;";
                    break;
                case '>':
                    out += "&gt;";
                    break;
                case '"':
                    out += "&quot;";
                    break;
                case '\'':
                    out += "&apos;";
                    break;
                default:
                    out += c;
            }
        }
        i += n == 0 ? 1 : n;
    }
    return json ? out + '"' : out;
}

}  // namespace

std::string xml_text(std::string_view s) {
    return escaped(s, false);
}

std::string json_string(std::string_view s) {
    return escaped(s, true);
}

}  // namespace tolvek
