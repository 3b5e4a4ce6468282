#include "formats/fields.hpp"

#include <cmath>
#include <cstdint>

#include "text/real_parse.hpp"

namespace tolvek::formats {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && is_blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && is_blank(t.back())) t.remove_suffix(1);
    return t;
}

Fields::Fields(std::string_view line, Delimiter d) : line_(line) {
    if (d == Delimiter::blanks) {
        std::size_t i = 0;
        while (n_ < capacity) {
            while (i < line.size() && is_blank(line[i])) ++i;
            if (i == line.size()) break;
            const std::size_t start = i;
            while (i < line.size() && !is_blank(line[i])) ++i;
            add(line.substr(start, i - start));
        }
        return;
    }
    const char sep = static_cast<char>(d);
    std::size_t start = 0;
    while (n_ < capacity) {
        const std::size_t stop = line.find(sep, start);
        add(trimmed(line.substr(start, stop - start)));
        if (stop == std::string_view::npos) break;
        start = stop + 1;
    }
}

bool to_real(std::string_view t, double& v) {
    if (t.empty()) return false;
    if (tolvek::parse_plain_token(t.data(), t.data() + t.size(), v)) return true;
    return tolvek::parse_real(t.data(), t.data() + t.size(), v) == tolvek::ParseStatus::ok &&
           std::isfinite(v);
}

bool to_int(std::string_view t, long& v) {
    std::int32_t i;
    if (t.empty() ||
        tolvek::parse_integer(t.data(), t.data() + t.size(), i) != tolvek::ParseStatus::ok)
        return false;
    v = i;
    return true;
}

}  // namespace tolvek::formats
