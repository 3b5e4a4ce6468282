/*
 * Translates between the names --from takes and Format values through one table, searched in order
 * both ways: parse_format turns a name into its value and format_name turns a value back into its
 * name.
 */
#include "formats/options.hpp"

#include <string>

namespace tolvek::formats {

namespace {

constexpr struct {
    const char* name;
    Format format;
} format_names[] = {
    {"solution", Format::solution}, {"nmea", Format::nmea},     {"plain", Format::plain},
    {"numbered", Format::numbered}, {"table", Format::table},   {"ins", Format::ins_plain},
    {"sbet", Format::sbet},         {"draped", Format::draped}, {"gpx", Format::gpx}};

}  // namespace

bool parse_format(std::string_view v, Format& f) {
    for (const auto& n : format_names) {
        // The match is exact and case-sensitive, so "NMEA" matches nothing; the name "ins" gives
        // Format::ins_plain.
        if (v == n.name) {
            f = n.format;
            return true;
        }
    }
    // `f` keeps its earlier value when no name matches.
    return false;
}

const char* format_name(Format f) {
    for (const auto& n : format_names)
        if (n.format == f) return n.name;
    // Any value missing from the table, Format::detect among them, is named "detect".
    return "detect";
}

}  // namespace tolvek::formats
