/*
 * Splits the first kPosColumns characters of a draped line into time, latitude, longitude and
 * height by fixed column ranges, and stops at the first field that fails.
 */
#include "pos_file.hpp"

#include "fields.hpp"

namespace tools {

namespace {

struct Columns {
    std::size_t first;  // zero-based
    std::size_t width;
};

constexpr Columns kTime{1, 10};
constexpr Columns kLat{11, 12};
constexpr Columns kLon{23, 13};
constexpr Columns kHeight{36, 9};
// The fields are contiguous (1+10=11, 11+12=23, 23+13=36, 36+9=45), so the last one ends exactly
// at kPosColumns.
static_assert(kHeight.first + kHeight.width == kPosColumns);

bool field(std::string_view line, Columns c, double& value) {
    return column_real(line, c.first, c.width, value);
}

}  // namespace

bool parse_pos_line(std::string_view line, PosRecord& r) {
    return field(line, kTime, r.hours) && field(line, kLat, r.lat) && field(line, kLon, r.lon) &&
           field(line, kHeight, r.height);
}

}  // namespace tools
