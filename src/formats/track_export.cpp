#include "formats/track_export.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

#include "text/fixed_form.hpp"
#include "tolvek/markup.hpp"

namespace tolvek::formats {

// One record in the column order of its kind.
struct TrackExport::Row {
    bool ins = false;
    double s = 0;      // time on the input's scale, s
    double v[7] = {};  // the values of the kind's columns (NaN: unknown)
    Quality quality = Quality::none;
};

namespace {

constexpr double unknown = std::numeric_limits<double>::quiet_NaN();
constexpr std::size_t max_row = 1024;  // bytes of the longest record written

// A column after the time: its name (with the unit) and decimals; a negative
// count marks the quality, written as its name.
struct Column {
    const char* name;
    int decimals;
};
constexpr Column gps_columns[] = {
    {"lat_deg", 9}, {"lon_deg", 9}, {"height_m", 4}, {"quality", -1}, {"sd_m", 4}};
// tolvek's a1..a3 are roll, pitch and heading as the readers fill them. The
// alternative height is h2_m: a name holding "alt" or "height" would be
// taken for the elevation by CSV readers that match such names.
constexpr Column ins_columns[] = {{"lat_deg", 9},  {"lon_deg", 9},   {"height_m", 4},
                                  {"roll_deg", 6}, {"pitch_deg", 6}, {"heading_deg", 6},
                                  {"h2_m", 4}};
constexpr int lat = 0, lon = 1, height = 2;  // where every kind has its position
constexpr int sd = 4, a1 = 3, alt = 6;       // GPS: sd_m; INS: roll_deg and h2_m

std::span<const Column> columns_of(bool ins) {
    if (ins) return ins_columns;
    return gps_columns;
}

constexpr const char* dated_times[] = {"time_gpst", "time_utc", "gps_week", "gps_sow_s"};
// Undated seconds are not named "time": CSV readers take such a column for
// a time of day.
constexpr const char* undated_times[] = {"gpst_s"};

// A number without padding: the field writer's digits, blanks dropped. A
// field of 16 holds every value of a track with its decimals (below 10^8);
// beyond that (a file's standard deviation can be anything) the shortest
// form that reads back as the value.
char* put_number(char* out, double v, int decimals) {
    if (!(std::fabs(v) < 1e8)) return std::to_chars(out, out + 32, v).ptr;
    char* end = tolvek::put_real(out, v, 16, decimals);
    const char* first = out;
    while (*first == ' ') ++first;
    const auto n = static_cast<std::size_t>(end - first);
    std::memmove(out, first, n);
    return out + n;
}

char* put_quoted_time(char* out, long day, std::int64_t ms, bool utc, bool json) {
    if (json) *out++ = '"';
    out = put_iso_time(out, day, ms);
    if (utc) *out++ = 'Z';
    if (json) *out++ = '"';
    return out;
}

// The time columns and the record's columns, comma-separated: as CSV values,
// or as the members of a JSON object (unknown values are null).
char* put_values(char* p, const Stamp& t, const TrackExport::Row& r, bool json) {
    bool first = true;
    auto key = [&](const char* name) {
        if (!first) *p++ = ',';
        first = false;
        if (!json) return;
        *p++ = '"';
        p = tolvek::put_text(p, name);
        *p++ = '"';
        *p++ = ':';
    };
    if (t.dated) {
        key(dated_times[0]);
        p = put_quoted_time(p, t.gps_day, t.gps_ms, false, json);
        key(dated_times[1]);
        p = put_quoted_time(p, t.utc_day, t.utc_ms, true, json);
        key(dated_times[2]);
        p = std::to_chars(p, p + 24, t.week).ptr;
        key(dated_times[3]);
        p = put_number(p, t.sow, 6);
    } else {
        key(undated_times[0]);
        p = put_number(p, t.seconds, 6);
    }
    const auto columns = columns_of(r.ins);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        key(columns[i].name);
        if (columns[i].decimals < 0) {
            const char* q = quality_name(r.quality);
            if (json && *q == '\0') {
                p = tolvek::put_text(p, "null");
            } else {
                if (json) *p++ = '"';
                p = tolvek::put_text(p, q);
                if (json) *p++ = '"';
            }
        } else if (std::isnan(r.v[i])) {
            if (json) p = tolvek::put_text(p, "null");
        } else {
            p = put_number(p, r.v[i], columns[i].decimals);
        }
    }
    return p;
}

char* put_lon_lat_height(char* p, const TrackExport::Row& r) {
    p = put_number(p, r.v[lon], 9);
    *p++ = ',';
    p = put_number(p, r.v[lat], 9);
    *p++ = ',';
    return put_number(p, r.v[height], 4);
}

std::string csv_header(bool dated, bool ins) {
    std::string line;
    for (const char* n : dated ? std::span<const char* const>(dated_times)
                               : std::span<const char* const>(undated_times))
        line += std::string(n) + ",";
    for (const Column& c : columns_of(ins)) line += std::string(c.name) + ",";
    line.back() = '\n';
    return line;
}

// The text before the first record.
std::string head(Target to, const std::string& name, bool dated, bool ins) {
    switch (to) {
        case Target::csv:
            return csv_header(dated, ins);
        case Target::geojson:
            return "{\"type\":\"FeatureCollection\",\"name\":" + json_string(name) +
                   ",\"features\":[\n";
        case Target::kml:
            return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n<name>" +
                   xml_text(name) + "</name>\n<Placemark>\n<name>" + xml_text(name) +
                   "</name>\n<LineString>\n<altitudeMode>absolute</altitudeMode>\n"
                   "<coordinates>\n";
        case Target::gpx:
            return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<gpx version=\"1.1\" creator=\"tolvek-convert\" "
                   "xmlns=\"http://www.topografix.com/GPX/1/1\">\n<trk>\n<name>" +
                   xml_text(name) + "</name>\n<trkseg>\n";
        default:
            return {};
    }
}

// The text after the last record.
const char* tail(Target to) {
    switch (to) {
        case Target::geojson:
            return "\n]}\n";
        case Target::kml:
            return "</coordinates>\n</LineString>\n</Placemark>\n</Document>\n</kml>\n";
        case Target::gpx:
            return "</trkseg>\n</trk>\n</gpx>\n";
        default:
            return "";
    }
}

std::string track_name(const std::string& input) {
    if (input == "-") return "standard input";
    const std::size_t slash = input.find_last_of('/');
    return slash == std::string::npos || slash + 1 == input.size() ? input
                                                                   : input.substr(slash + 1);
}

}  // namespace

TrackExport::TrackExport(TrackOutput& out, const Options& o, const LeapSeconds& leap)
    : out_(out), to_(o.to), clock_(o.date, leap), name_(track_name(o.input)) {}

void TrackExport::put(const GpsFix& fix, long week) {
    Row r;
    r.s = fix.time;
    r.v[lat] = fix.lat;
    r.v[lon] = fix.lon;
    r.v[height] = fix.h;
    r.quality = fix.quality;
    r.v[sd] = fix.sd < 0 ? unknown : fix.sd;
    put(r, week);
}

void TrackExport::put(const InsRecord& rec, long week, bool in_hours) {
    Row r;
    r.ins = true;
    r.s = in_hours ? rec.time * 3600.0 : rec.time;
    r.v[lat] = rec.lat;
    r.v[lon] = rec.lon;
    r.v[height] = rec.h;
    for (int i = 0; i < 3; ++i) r.v[a1 + i] = rec.a[i];
    r.v[alt] = rec.alt;
    put(r, week);
}

void TrackExport::put(Row r, long week) {
    if (r.v[lon] >= 180.0) r.v[lon] -= 360.0;  // read up to 360
    const bool first = !started_;
    if (first) {
        clock_.start(week, r.s);
        out_.write(head(to_, name_, clock_.dated(), r.ins));
        started_ = true;
    }
    const Stamp t = clock_.at(r.s);
    char* p = out_.reserve(max_row);
    switch (to_) {
        case Target::csv:
            p = put_values(p, t, r, false);
            break;
        case Target::geojson:
            if (!first) p = tolvek::put_text(p, ",\n");
            p = tolvek::put_text(p,
                                 R"({"type":"Feature","geometry":{"type":"Point","coordinates":[)");
            p = put_lon_lat_height(p, r);
            p = tolvek::put_text(p, R"(]},"properties":{)");
            p = put_values(p, t, r, true);
            p = tolvek::put_text(p, "}}");
            break;
        case Target::kml:
            p = put_lon_lat_height(p, r);
            break;
        case Target::gpx:
            p = tolvek::put_text(p, "<trkpt lat=\"");
            p = put_number(p, r.v[lat], 9);
            p = tolvek::put_text(p, "\" lon=\"");
            p = put_number(p, r.v[lon], 9);
            p = tolvek::put_text(p, "\"><ele>");
            p = put_number(p, r.v[height], 4);
            p = tolvek::put_text(p, "</ele>");
            if (t.dated) {
                p = tolvek::put_text(p, "<time>");
                p = put_quoted_time(p, t.utc_day, t.utc_ms, true, false);
                p = tolvek::put_text(p, "</time>");
            }
            p = tolvek::put_text(p, "</trkpt>");
            break;
        default:
            break;
    }
    if (to_ != Target::geojson) *p++ = '\n';
    out_.commit(p);
}

std::string TrackExport::finish(const std::string& input) {
    out_.write(tail(to_));
    if (std::string warning = clock_.off_date_warning(input); !warning.empty()) return warning;
    if (clock_.dated() || to_ == Target::kml) return {};
    return "tolvek-convert: warning: " + input + " gives no date: " +
           (to_ == Target::gpx ? "the points are written without times"
                               : "the times are its own GPS seconds (gpst_s), without "
                                 "calendar date or GPS week") +
           "; date YYYY-MM-DD dates them\n";
}

}  // namespace tolvek::formats
