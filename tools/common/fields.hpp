#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "text/fixed_form.hpp"

namespace tools {

// Numbers written as tolvek writes its fixed fields (the exact binary value
// rounded to the given decimals, ties to even; no minus sign on a printed
// zero), but without the blanks that would pad them to a field width: the
// helpers' own files and reports separate their values by single blanks.

// Widest number these take: any sign and integer digits the helpers meet, a
// point and D decimals fit in W characters.
template <int D, int W = D + 16>
inline char* put_number(char* out, double v) {
    char* end = tolvek::put_field<W, D>(out, v);
    const char* first = out;
    while (*first == ' ') ++first;  // a field always ends in a digit or an asterisk
    const auto length = static_cast<std::size_t>(end - first);
    std::memmove(out, first, length);
    return out + length;
}

// The same with the decimals known only at run time (0 to 20); with none, a
// whole number without the point that a field of no decimals ends in.
std::string number_text(double v, int decimals);

// A real right-aligned in `width` characters, as tolvek prints it.
std::string field_text(double v, int width, int decimals);

// The real in columns [first, first + width) of a fixed-form line, blanks
// around it ignored; false when the line is shorter or the field holds no
// number tolvek would read (such as the asterisks of an overflowed field).
bool column_real(std::string_view line, std::size_t first, std::size_t width, double& value);

}  // namespace tools
