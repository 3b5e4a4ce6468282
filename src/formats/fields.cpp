/*
 * Splits a line into fields and reads fields as numbers. One splitter feeds both Fields and
 * split_fields through a callback that returns whether to go on, so each stops at its own limit
 * without scanning further.
 */
#include "formats/fields.hpp"

#include <cmath>
#include <cstdint>

#include "text/real_parse.hpp"

namespace tolvek::formats {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Hands each field of `line` to `add` until it returns false or the line ends.
template <class Add>
void split(std::string_view line, Delimiter d, Add&& add) {
    if (d == Delimiter::blanks) {
        std::size_t i = 0;
        for (;;) {
            while (i < line.size() && is_blank(line[i])) ++i;
            if (i == line.size()) return;
            const std::size_t start = i;
            while (i < line.size() && !is_blank(line[i])) ++i;
            if (!add(line.substr(start, i - start))) return;
        }
    }
    const char sep = static_cast<char>(d);
    std::size_t start = 0;
    for (;;) {
        // With no separator left, stop is npos and the substr takes the rest, so the last field is
        // always added: "a,,b" gives three fields, an empty line one empty field.
        const std::size_t stop = line.find(sep, start);
        if (!add(trimmed(line.substr(start, stop - start))) || stop == std::string_view::npos)
            return;
        start = stop + 1;
    }
}

}  // namespace

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && is_blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && is_blank(t.back())) t.remove_suffix(1);
    return t;
}

Fields::Fields(std::string_view line, Delimiter d) : line_(line) {
    split(line, d, [&](std::string_view field) {
        add(field);
        // Stops once capacity fields are held, so add never writes past f_.
        return n_ < capacity;
    });
}

void split_fields(std::string_view line, Delimiter d, std::vector<std::string_view>& out,
                  std::size_t limit) {
    out.clear();
    // The callback pushes before it checks, so a zero limit must return here.
    if (limit == 0) return;
    split(line, d, [&](std::string_view field) {
        out.push_back(field);
        return out.size() < limit;
    });
}

bool to_real(std::string_view t, double& v) {
    if (t.empty()) return false;
    if (tolvek::parse_plain_token(t.data(), t.data() + t.size(), v)) return true;
    return tolvek::parse_real(t.data(), t.data() + t.size(), v) == tolvek::ParseStatus::ok &&
           std::isfinite(v);
}

bool to_int(std::string_view t, long& v) {
    // Parsed as 32 bits, so a value beyond that range fails rather than widening.
    std::int32_t i;
    if (t.empty() ||
        tolvek::parse_integer(t.data(), t.data() + t.size(), i) != tolvek::ParseStatus::ok)
        return false;
    v = i;
    return true;
}

}  // namespace tolvek::formats
