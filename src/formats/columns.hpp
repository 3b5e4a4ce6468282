#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/fields.hpp"

namespace tolvek::formats {

// What a table column holds.
enum class Role : unsigned char {
    time,
    lat,
    lon,
    height,
    quality,
    sd,
    sdn,
    sde,
    sdu,
    a1,
    a2,
    a3,
    alt,
    week  // GPS week; the time column then holds seconds of that week
};
inline constexpr std::size_t role_count = 14;

// The name --columns and the summary give a role.
const char* role_name(Role r);

// What the numbers of a time column count. Text times (ISO 8601) are told
// by their form whatever the scale.
enum class TimeScale : unsigned char {
    automatic,  // by magnitude: below 1e8 seconds of the week or day, above an epoch
                // time (GPS when the column's name says GPS, else Unix)
    seconds,    // seconds of the GPS week or day (or with a week column, of that week)
    unix_time,  // since 1970-01-01 UTC, leap seconds not counted
    gps,        // GPS seconds since 1980-01-06
};

// Where each role sits in a table row.
struct ColumnMap {
    static constexpr long none = -1;
    long at[role_count];       // field index, or none
    bool radians[role_count];  // the header gives the unit as radians
    TimeScale time_scale = TimeScale::automatic;
    bool epoch_is_gps = false;  // automatic: an epoch time is GPS (the column's name says GPS)
    bool time_in_ms = false;    // the time column's unit is ms (seconds of the week or day)

    ColumnMap();
    long operator[](Role r) const { return at[static_cast<std::size_t>(r)]; }
    bool in_radians(Role r) const { return radians[static_cast<std::size_t>(r)]; }
    // Time, latitude and longitude found.
    bool usable() const;
    // The fields a row needs to be split into: one past the last column taken.
    std::size_t fields_needed() const;
};

// A header name lower-cased, without quotes and a unit in () or [], with
// blanks, points and hyphens as underscores: "Latitude [deg]" -> "latitude".
std::string normal_name(std::string_view name);

// The roles of a header row: common names are recognised, also with a unit
// after them ("lat_deg", "Height [m]", "gps_tow_s"); `choices` (role=name,...,
// a name being a header name or a 1-based column number; roll, pitch and
// heading stand for a1, a2 and a3; time=name:unix, :gps or :seconds, or
// time=unix alone, says what the time counts) overrides them. A name of
// `choices` missing from the header ends the run (exit 3), as does an
// unknown role.
ColumnMap map_columns(std::span<const std::string_view> header, std::string_view choices);

// Field separator of a header row: comma, semicolon or tab if it holds one, else blanks.
Delimiter delimiter_of(std::string_view header);

// The names of a header row split at `d` as split_fields() splits a row,
// but a delimiter inside () or [] is part of a unit ("[deg, +ve = towards
// North]"), and a name with its unit also ends where blanks and another name
// with a unit follow it ("latitude [deg]   longitude [deg]"), as headers that
// give the delimiter only after some names have it. Brackets that do not
// pair leave the plain split.
void split_header(std::string_view header, Delimiter d, std::vector<std::string_view>& names);

// A header row without a UTF-8 byte-order mark before it.
std::string_view without_bom(std::string_view line);

}  // namespace tolvek::formats
