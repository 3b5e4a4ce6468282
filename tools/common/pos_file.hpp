#pragma once

#include <cstddef>
#include <string_view>

namespace tools {

// The position part of one line of tolvek.pos.
struct PosRecord {
    double hours = 0.0;   // decimal hours on the INS time scale
    double lat = 0.0;     // latitude, degrees
    double lon = 0.0;     // longitude, degrees
    double height = 0.0;  // metres
};

// The first characters of a draped line, which hold its time and position.
inline constexpr std::size_t kPosColumns = 45;
// A whole draped line, without its line end.
inline constexpr std::size_t kPosLine = 70;

// Reads the fixed columns of a draped line. False when the line is too short or a
// field does not hold a number (a value too wide for its field prints as asterisks).
bool parse_pos_line(std::string_view line, PosRecord& record);

}  // namespace tools
