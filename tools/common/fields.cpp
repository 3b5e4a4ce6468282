/*
 * number_text writes through put_real into a field of max_field_width and drops the leading
 * blanks; field_text returns the field at the width asked, padding included.
 */
#include "fields.hpp"

#include "text/real_parse.hpp"

namespace tools {

namespace {
constexpr int kWidest = tolvek::max_field_width;
}

std::string number_text(double v, int decimals) {
    // For example, 12.0 with no decimals is written as "12." and returned as "12".
    char field[kWidest];
    const char* end = tolvek::put_real(field, v, kWidest, decimals);
    const char* first = field;
    while (*first == ' ') ++first;
    if (decimals == 0 && end[-1] == '.') --end;  // a whole number, written as one
    return std::string(first, end);
}

std::string field_text(double v, int width, int decimals) {
    char field[kWidest];
    return std::string(field, tolvek::put_real(field, v, width, decimals));
}

}  // namespace tools
