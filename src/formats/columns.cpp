/*
 * Maps the names in a delimited header to the roles of a track record. delimiter_of and
 * split_header first cut the header into names, keeping a unit in brackets with its name.
 * map_columns gives each role the first column whose name, after normal_name() and with a known
 * unit suffix removed by named(), is in the known table. Each comma-separated role=name of
 * --columns then overrides that choice through apply_choice, which can also set the time scale.
 * take() records the column with its radians flag and, for the time, the millisecond and GPS-epoch
 * flags.
 */
#include "formats/columns.hpp"

#include <cctype>

#include "formats/exit_codes.hpp"

namespace tolvek::formats {

namespace {

// This array is indexed by the Role value, and role_of and role_name both rely on it, so its order
// must follow the enum.
constexpr const char* role_names[role_count] = {"time", "lat", "lon", "height", "quality",
                                                "sd",   "sdn", "sde", "sdu",    "a1",
                                                "a2",   "a3",  "alt", "week"};

// Other names --columns takes for a role.
constexpr struct {
    std::string_view name;
    Role role;
} role_aliases[] = {
    {"roll", Role::a1}, {"pitch", Role::a2}, {"heading", Role::a3}, {"yaw", Role::a3}};

// The names a column is recognised by, after normal_name() and without a unit.
// Smartphone fix tables name theirs in camel case with the unit in the name
// (LatitudeDegrees, AltitudeMeters above the ellipsoid, UnixTimeMillis);
// "h2" is the alternative height of tolvek-convert's exports.
constexpr struct {
    Role role;
    // Rows with fewer than 24 names are padded with empty views, which is_known skips. The time
    // names fill two rows because one row holds at most 24.
    std::string_view names[24];
} known[] = {
    {Role::time,
     {"time",      "t",        "gps_time",  "gpstime", "gpst",     "gps_seconds", "gps_sec",
      "time_gps",  "sow",      "tow",       "gps_tow", "gps_sow",  "seconds",     "time_of_week",
      "timestamp", "datetime", "date_time", "utc",     "utc_time", "time_utc",    "unix_time",
      "unixtime",  "unix",     "epoch"}},
    {Role::time,
     {"unix_timestamp", "time_unix", "posix_time", "stamp", "header_stamp", "unixtimemillis"}},
    {Role::lat, {"lat", "latitude", "phi", "latitudedegrees"}},
    {Role::lon, {"lon", "long", "longitude", "lng", "lambda", "longitudedegrees"}},
    {Role::height,
     {"h", "height", "alt", "altitude", "h_ell", "ell_height", "ellipsoidal_height",
      "ellipsoid_height", "height_ellipsoid", "height_ellipsoidal", "h_ellipsoid", "ellh", "hgt",
      "altitudemeters"}},
    {Role::quality, {"q", "quality", "fix", "fix_quality", "status"}},
    {Role::sd, {"sd", "std", "sigma", "std_dev"}},
    {Role::sdn, {"sdn", "sd_n", "std_n", "sigma_n", "sd_north", "std_north", "sigma_north"}},
    {Role::sde, {"sde", "sd_e", "std_e", "sigma_e", "sd_east", "std_east", "sigma_east"}},
    {Role::sdu, {"sdu", "sd_u", "std_u", "sigma_u", "sd_up", "std_up", "sigma_up"}},
    {Role::a1, {"roll"}},
    {Role::a2, {"pitch"}},
    {Role::a3, {"heading", "yaw", "azimuth", "hdg", "true_heading"}},
    {Role::alt,
     {"alt_height", "altheight", "alternative_height", "baro", "baro_height", "baro_alt",
      "baro_altitude", "h2"}},
    {Role::week, {"week", "gps_week", "gpsweek", "wn", "week_number", "gps_week_number"}},
};

// Time names that say the epoch is GPS time.
constexpr std::string_view gps_time_names[] = {"gps_time",    "gpstime", "gpst",
                                               "gps_seconds", "gps_sec", "time_gps"};

// Units a name may end with after an underscore ("lat_deg", "h_m", "gps_tow_s").
constexpr std::string_view unit_suffixes[] = {"deg",    "degree", "degrees", "m",      "meter",
                                              "meters", "metre",  "metres",  "s",      "sec",
                                              "secs",   "rad",    "radian",  "radians"};

// A header name taken apart: the name as normal_name() gives it, less a unit
// after an underscore where the name without it is one tolvek knows, and the
// unit (from the suffix, or from () or []), lower case.
struct Named {
    std::string base;
    std::string unit;
};

std::string lower(std::string_view text) {
    std::string out;
    for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Takes the text from the first opening bracket to the next closing one, running to the end when
// none closes. For example, "Height (M)" gives "m".
std::string bracketed_unit(std::string_view raw) {
    const std::size_t open = raw.find_first_of("([");
    if (open == std::string_view::npos) return {};
    std::string_view unit = raw.substr(open + 1);
    unit = unit.substr(0, unit.find_first_of(")]"));
    return lower(trimmed(unit));
}

bool is_known(std::string_view name, Role& role) {
    for (const auto& k : known)
        for (std::string_view n : k.names)
            if (!n.empty() && n == name) {
                role = k.role;
                return true;
            }
    return false;
}

Named named(std::string_view raw) {
    Named n{normal_name(raw), bracketed_unit(raw)};
    // Exporters of robot logs put "field." before each name.
    if (n.base.starts_with("field_")) n.base.erase(0, 6);
    Role role;
    if (is_known(n.base, role)) return n;
    // A suffix is dropped only when what remains is a known name. "lat_deg" becomes base "lat"
    // with unit "deg", while "speed_m" keeps its whole name.
    for (std::string_view unit : unit_suffixes) {
        // The min keeps this subtraction from wrapping for names shorter than the suffix, and the
        // size test below rejects those names.
        const std::size_t cut = n.base.size() - std::min(n.base.size(), unit.size() + 1);
        if (n.base.size() > unit.size() + 1 && n.base.ends_with(unit) && n.base[cut] == '_' &&
            is_known(std::string_view(n.base).substr(0, cut), role)) {
            n.base.resize(cut);
            n.unit = unit;
            break;
        }
    }
    return n;
}

bool unit_is_radians(const Named& n) {
    // Either a unit starting with "rad", from a suffix or brackets, or a base still ending in
    // "_rad" marks the column as radians.
    return n.unit.starts_with("rad") || n.base.ends_with("_rad");
}

void take(ColumnMap& map, std::size_t r, std::size_t column, const Named& n) {
    map.at[r] = static_cast<long>(column);
    map.radians[r] = unit_is_radians(n);
    // Only the time column sets the millisecond and GPS-epoch flags, and each later take of the
    // time replaces both.
    if (static_cast<Role>(r) != Role::time) return;
    map.time_in_ms = n.unit == "ms";
    map.epoch_is_gps = false;
    for (std::string_view g : gps_time_names) map.epoch_is_gps = map.epoch_is_gps || n.base == g;
}

// A whole number is a 1-based column index: "3" gives 2, and an index out of range gives none
// without being tried as a name. Any other text matches a header name, with normal_name applied to
// both sides.
long column_of(std::span<const std::string_view> header, std::string_view name) {
    long number;
    if (to_int(name, number))
        return number >= 1 && number <= static_cast<long>(header.size()) ? number - 1
                                                                         : ColumnMap::none;
    const std::string wanted = normal_name(name);
    for (std::size_t i = 0; i < header.size(); ++i)
        if (normal_name(header[i]) == wanted) return static_cast<long>(i);
    return ColumnMap::none;
}

bool time_scale_of(std::string_view word, TimeScale& scale) {
    if (word == "unix")
        scale = TimeScale::unix_time;
    else if (word == "gps")
        scale = TimeScale::gps;
    else if (word == "seconds")
        scale = TimeScale::seconds;
    else
        return false;
    return true;
}

std::size_t role_of(std::string_view role) {
    for (const auto& a : role_aliases)
        if (role == a.name) return static_cast<std::size_t>(a.role);
    std::size_t r = 0;
    while (r < role_count && role != role_names[r]) ++r;
    if (r == role_count)
        throw RunFailure{exit_usage,
                         "columns: unknown role \"" + std::string(role) +
                             "\" (time lat lon height week quality sd sdn sde sdu "
                             "a1 a2 a3 alt; roll pitch heading for a1 a2 a3)",
                         {},
                         "columns"};
    return r;
}

// One role=name of --columns. The time takes name:scale, or a scale alone
// (unix, gps, seconds) when the header has no column of that name.
void apply_choice(std::span<const std::string_view> header, std::string_view item, ColumnMap& map) {
    const std::size_t eq = item.find('=');
    // role_of throws on an unknown role, so no column is looked up for it. An item without "=" has
    // an empty name.
    const std::size_t r = role_of(item.substr(0, eq));
    std::string_view name = eq == std::string_view::npos ? "" : item.substr(eq + 1);
    if (static_cast<Role>(r) == Role::time) {
        TimeScale scale;
        // "t:unix" sets the scale and keeps "t" as the column name. When the word after the colon
        // is not a scale, the colon stays in the name.
        const std::size_t colon = name.rfind(':');
        if (colon != std::string_view::npos && time_scale_of(name.substr(colon + 1), scale)) {
            map.time_scale = scale;
            name = name.substr(0, colon);
        } else if (column_of(header, name) == ColumnMap::none && time_scale_of(name, scale)) {
            map.time_scale = scale;
            return;
        }
    }
    const long at = column_of(header, name);
    if (at == ColumnMap::none)
        throw RunFailure{exit_contradiction,
                         "columns: the header has no column \"" + std::string(name) + "\"",
                         {},
                         "columns"};
    take(map, r, static_cast<std::size_t>(at), named(header[static_cast<std::size_t>(at)]));
}

bool opens(char c) {
    return c == '(' || c == '[';
}

bool closes(char c) {
    return c == ')' || c == ']';
}

// True when the brackets of `text` pair, none closing before it opens.
bool paired(std::string_view text) {
    // Order matters as well as count: "a)(" fails at the first ")" although its brackets balance.
    int depth = 0;
    for (char c : text) {
        depth += opens(c) ? 1 : closes(c) ? -1 : 0;
        if (depth < 0) return false;
    }
    return depth == 0;
}

// A piece of a header between delimiters: split after each unit in brackets
// that blanks and another name with a unit follow.
void split_units(std::string_view piece, std::vector<std::string_view>& names) {
    // For example, "lat (deg) lon (deg)" gives "lat (deg)" and "lon (deg)". A split needs blanks
    // right after the closing bracket and an opening bracket later on, so "h (m)x" and a last unit
    // stay whole.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        depth += opens(piece[i]) ? 1 : closes(piece[i]) ? -1 : 0;
        if (depth != 0 || !closes(piece[i])) continue;
        const std::size_t next = piece.find_first_not_of(" \t", i + 1);
        if (next == i + 1 || next == std::string_view::npos ||
            piece.find_first_of("([", next) == std::string_view::npos)
            continue;
        names.push_back(trimmed(piece.substr(start, i + 1 - start)));
        start = next;
    }
    names.push_back(trimmed(piece.substr(start)));
}

}  // namespace

const char* role_name(Role r) {
    return role_names[static_cast<std::size_t>(r)];
}

ColumnMap::ColumnMap() {
    for (std::size_t r = 0; r < role_count; ++r) {
        at[r] = none;
        radians[r] = false;
    }
}

bool ColumnMap::usable() const {
    // A map is usable with only the time, lat and lon columns; every other role may stay none.
    return (*this)[Role::time] != none && (*this)[Role::lat] != none && (*this)[Role::lon] != none;
}

std::size_t ColumnMap::fields_needed() const {
    long last = -1;
    for (long a : at) last = std::max(last, a);
    // This is the highest mapped index plus one: columns 0, 4 and 2 need 5 fields.
    return static_cast<std::size_t>(last + 1);
}

// Quotes, "#" and "%" are dropped, blanks, hyphens, dots and slashes become underscores, and
// everything from the first bracket on is cut. Edge underscores are then trimmed, so " GPS-Time
// [s]" gives "gps_time".
std::string normal_name(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '(' || c == '[') break;
        if (c == '"' || c == '\'' || c == '#' || c == '%') continue;
        if (c == ' ' || c == '-' || c == '.' || c == '/') c = '_';
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    while (!out.empty() && out.front() == '_') out.erase(0, 1);
    return out;
}

ColumnMap map_columns(std::span<const std::string_view> header, std::string_view choices) {
    ColumnMap map;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const Named n = named(header[i]);
        Role role;
        if (!is_known(n.base, role)) continue;
        const auto r = static_cast<std::size_t>(role);
        // The first matching column keeps its role and a later one of the same role is ignored.
        // With "h" then "alt", height maps to "h".
        if (map.at[r] == ColumnMap::none) take(map, r, i, n);
    }
    // Choices are applied after the header scan, so they override it. An empty item between two
    // commas reaches role_of and throws, while a trailing comma simply ends the loop.
    while (!choices.empty()) {
        const std::size_t comma = choices.find(',');
        apply_choice(header, choices.substr(0, comma), map);
        choices = comma == std::string_view::npos ? std::string_view{} : choices.substr(comma + 1);
    }
    return map;
}

Delimiter delimiter_of(std::string_view header) {
    // The first delimiter found in this order wins, so a header with both commas and tabs is read
    // as comma-separated.
    if (header.find(',') != std::string_view::npos) return Delimiter::comma;
    if (header.find(';') != std::string_view::npos) return Delimiter::semicolon;
    if (header.find('\t') != std::string_view::npos) return Delimiter::tab;
    return Delimiter::blanks;
}

void split_header(std::string_view header, Delimiter d, std::vector<std::string_view>& names) {
    // A header whose brackets do not pair falls back to the plain field split, as a
    // blank-separated header does.
    if (d == Delimiter::blanks || !paired(header)) return split_fields(header, d, names);
    names.clear();
    const char sep = static_cast<char>(d);
    int depth = 0;
    std::size_t start = 0;
    // Running one step past the end, with the separator as the character, closes the last name. A
    // separator inside brackets, as in "h (m, ell)", does not split.
    for (std::size_t i = 0; i <= header.size(); ++i) {
        const char c = i < header.size() ? header[i] : sep;
        depth += opens(c) ? 1 : closes(c) ? -1 : 0;
        if (c != sep || depth != 0) continue;
        split_units(header.substr(start, i - start), names);
        start = i + 1;
    }
}

std::string_view without_bom(std::string_view line) {
    // A leading UTF-8 byte-order mark is removed so that it does not stick to the first name.
    return line.starts_with("\xEF\xBB\xBF") ? line.substr(3) : line;
}

}  // namespace tolvek::formats
