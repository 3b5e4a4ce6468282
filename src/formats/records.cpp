/*
 * Ranks, names and parses GNSS fix qualities. Names and parsing share one table whose order gives
 * the solution-file numbers 1..6. The rank follows its own best-to-worst order instead, which
 * Resampler::between uses to keep the worse quality.
 */
#include "formats/records.hpp"

#include <cstring>
#include <iterator>

namespace tolvek::formats {

int quality_rank(Quality q) {
    switch (q) {
        case Quality::fix:
            return 0;
        case Quality::float_ambiguity:
            return 1;
        case Quality::ppp:
            return 2;
        case Quality::dgps:
            return 3;
        case Quality::sbas:
            return 4;
        case Quality::single:
            return 5;
        case Quality::other:
            return 6;
        case Quality::none:
        case Quality::invalid:
            break;
    }
    // none and invalid fall through to 7, below every other rank.
    return 7;
}

namespace {

// In the order of the solution file numbers 1..6.
constexpr struct {
    const char* name;
    Quality quality;
} quality_names[] = {{"fix", Quality::fix},       {"float", Quality::float_ambiguity},
                     {"sbas", Quality::sbas},     {"dgps", Quality::dgps},
                     {"single", Quality::single}, {"ppp", Quality::ppp}};

}  // namespace

const char* quality_name(Quality q) {
    for (const auto& n : quality_names)
        if (n.quality == q) return n.name;
    // other has no table entry, so it is named here; none and invalid get an empty name.
    return q == Quality::other ? "other" : "";
}

bool parse_quality(const char* text, Quality& q) {
    const auto& names = quality_names;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        if (std::strcmp(text, names[i].name) == 0 ||
            (text[0] == static_cast<char>('1' + i) && text[1] == '\0')) {
            q = names[i].quality;
            return true;
        }
    }
    return false;
}

}  // namespace tolvek::formats
