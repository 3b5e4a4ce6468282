#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tolvek/export.hpp"

namespace tolvek {

// Numbers as tolvek writes them in the fixed-width fields of its files, and
// as it reads numbers back. Each writer puts its text at `out` (a caller's
// buffer with room enough), returns the position just past it and writes no
// terminator.

// Widest field the writers take, characters.
inline constexpr int max_field_width = 64;

// A real right-aligned in exactly `width` characters with `decimals` decimals
// (0 <= decimals < width <= max_field_width): the exact binary value rounded
// to that many decimals, ties to even; a zero before the point only when
// there is room; no minus sign when every printed digit is zero; `width`
// asterisks when the number does not fit or is not finite.
TOLVEK_API char* put_real(char* out, double v, int width, int decimals);

// An integer right-aligned in exactly `width` characters (1 to
// max_field_width), or `width` asterisks when it does not fit.
TOLVEK_API char* put_integer(char* out, std::int64_t v, int width);

// A text, unchanged.
TOLVEK_API char* put_text(char* out, std::string_view text);

// The text of put_real() without the blanks that pad it to its field:
// `decimals` from 0 to 20, a whole number without a point for 0; at most
// max_field_width characters (asterisks for a number of more).
TOLVEK_API char* put_number(char* out, double v, int decimals);
TOLVEK_API std::string number_text(double v, int decimals);

// The text of put_real() as a string.
TOLVEK_API std::string field_text(double v, int width, int decimals);

// A number as tolvek's readers take it: a sign, digits with an optional
// point, and an optional exponent (E, D or Q in either case, or a bare sign
// as in 1.5+3), nothing around it; the double nearest to its value, ties to
// even. False for any other text and for a magnitude beyond the double range.
TOLVEK_API bool parse_number(std::string_view text, double& v);

// A whole number as tolvek's readers take it: a sign and digits, within the
// signed 32-bit range; false for any other text.
TOLVEK_API bool parse_whole(std::string_view text, long& v);

// The real in columns [first, first + width) of a fixed-width line, blanks
// around it ignored; false when the line is shorter or the field holds no
// number (such as the asterisks of a value too wide for its field).
TOLVEK_API bool read_field(std::string_view line, std::size_t first, std::size_t width, double& v);

}  // namespace tolvek
