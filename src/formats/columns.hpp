#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
    alt
};
inline constexpr std::size_t role_count = 13;

// Where each role sits in a table row.
struct ColumnMap {
    static constexpr long none = -1;
    long at[role_count];       // field index, or none
    bool radians[role_count];  // the header gives the unit as radians

    ColumnMap();
    long operator[](Role r) const { return at[static_cast<std::size_t>(r)]; }
    bool in_radians(Role r) const { return radians[static_cast<std::size_t>(r)]; }
    // Time, latitude and longitude found.
    bool usable() const;
};

// A header name lower-cased, without quotes and a unit in () or [], with
// blanks, points and hyphens as underscores: "Latitude [deg]" -> "latitude".
std::string normal_name(std::string_view name);

// The roles of a header row: common names are recognised; `choices`
// (role=name,..., a name being a header name or a 1-based column number)
// overrides them. A name of `choices` missing from the header ends the run
// (exit 3), as does an unknown role.
ColumnMap map_columns(const Fields& header, std::string_view choices);

// Field separator of a header row: comma, semicolon or tab if it holds one, else blanks.
Delimiter delimiter_of(std::string_view header);

}  // namespace tolvek::formats
