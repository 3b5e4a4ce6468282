#include "formats/columns.hpp"

#include <cctype>

#include "formats/exit_codes.hpp"

namespace tolvek::formats {

namespace {

constexpr const char* role_names[role_count] = {
    "time", "lat", "lon", "height", "quality", "sd", "sdn", "sde", "sdu", "a1", "a2", "a3", "alt"};

// The names a column is recognised by, after normal_name().
constexpr struct {
    Role role;
    std::string_view names[12];
} known[] = {
    {Role::time,
     {"time", "t", "gps_time", "gpstime", "gpst", "gps_seconds", "sow", "tow", "seconds",
      "timestamp", "datetime", "utc"}},
    {Role::lat, {"lat", "latitude", "lat_deg", "phi"}},
    {Role::lon, {"lon", "long", "longitude", "lng", "lon_deg", "lambda"}},
    {Role::height,
     {"h", "height", "alt", "altitude", "h_ell", "ell_height", "ellipsoidal_height", "hgt",
      "height_m"}},
    {Role::quality, {"q", "quality", "fix", "fix_quality", "status"}},
    {Role::sd, {"sd", "std", "sigma", "std_dev"}},
    {Role::sdn, {"sdn", "sd_n", "std_n", "sigma_n", "sd_north"}},
    {Role::sde, {"sde", "sd_e", "std_e", "sigma_e", "sd_east"}},
    {Role::sdu, {"sdu", "sd_u", "std_u", "sigma_u", "sd_up"}},
    {Role::a1, {"roll"}},
    {Role::a2, {"pitch"}},
    {Role::a3, {"heading", "yaw", "azimuth", "hdg"}},
    {Role::alt,
     {"alt_height", "altheight", "alternative_height", "baro", "baro_height", "baro_alt"}},
};

bool unit_is_radians(std::string_view name) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("(rad") != std::string::npos || lower.find("[rad") != std::string::npos ||
           lower.ends_with("_rad");
}

long column_of(const Fields& header, std::string_view name) {
    long number;
    if (to_int(name, number))
        return number >= 1 && number <= static_cast<long>(header.size()) ? number - 1
                                                                         : ColumnMap::none;
    const std::string wanted = normal_name(name);
    for (std::size_t i = 0; i < header.size(); ++i)
        if (normal_name(header[i]) == wanted) return static_cast<long>(i);
    return ColumnMap::none;
}

void apply_choices(const Fields& header, std::string_view choices, ColumnMap& map) {
    while (!choices.empty()) {
        const std::size_t comma = choices.find(',');
        const std::string_view item = choices.substr(0, comma);
        choices = comma == std::string_view::npos ? std::string_view{} : choices.substr(comma + 1);
        const std::size_t eq = item.find('=');
        const std::string_view role = item.substr(0, eq);
        const std::string_view name = eq == std::string_view::npos ? "" : item.substr(eq + 1);
        std::size_t r = 0;
        while (r < role_count && role != role_names[r]) ++r;
        if (r == role_count)
            throw RunFailure{exit_usage, "--columns: unknown role \"" + std::string(role) +
                                             "\" (time lat lon height quality sd sdn sde sdu "
                                             "a1 a2 a3 alt)"};
        const long at = column_of(header, name);
        if (at == ColumnMap::none)
            throw RunFailure{exit_contradiction,
                             "--columns: the header has no column \"" + std::string(name) + "\""};
        map.at[r] = at;
        map.radians[r] = unit_is_radians(header[static_cast<std::size_t>(at)]);
    }
}

}  // namespace

ColumnMap::ColumnMap() {
    for (std::size_t r = 0; r < role_count; ++r) {
        at[r] = none;
        radians[r] = false;
    }
}

bool ColumnMap::usable() const {
    return (*this)[Role::time] != none && (*this)[Role::lat] != none && (*this)[Role::lon] != none;
}

std::string normal_name(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '(' || c == '[') break;
        if (c == '"' || c == '\'' || c == '#') continue;
        if (c == ' ' || c == '-' || c == '.' || c == '/') c = '_';
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    while (!out.empty() && out.front() == '_') out.erase(0, 1);
    return out;
}

ColumnMap map_columns(const Fields& header, std::string_view choices) {
    ColumnMap map;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string name = normal_name(header[i]);
        for (const auto& k : known) {
            const auto r = static_cast<std::size_t>(k.role);
            if (map.at[r] != ColumnMap::none) continue;
            for (std::string_view n : k.names) {
                if (!n.empty() && n == name) {
                    map.at[r] = static_cast<long>(i);
                    map.radians[r] = unit_is_radians(header[i]);
                    break;
                }
            }
        }
    }
    apply_choices(header, choices, map);
    return map;
}

Delimiter delimiter_of(std::string_view header) {
    if (header.find(',') != std::string_view::npos) return Delimiter::comma;
    if (header.find(';') != std::string_view::npos) return Delimiter::semicolon;
    if (header.find('\t') != std::string_view::npos) return Delimiter::tab;
    return Delimiter::blanks;
}

}  // namespace tolvek::formats
