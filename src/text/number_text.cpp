// The text of a fixed field without its padding, and numbers read back.

#include <bit>
#include <cmath>
#include <cstring>

#include "text/fixed_form.hpp"
#include "text/real_parse.hpp"
#include "tolvek/fields.hpp"

namespace tolvek {

namespace {

// Decimals the exact integer path takes: round(|v| x 10^d) stays below 2^87.
constexpr int most_exact_decimals = 10;

// q with a point before its last d digits, a zero before the point when
// nothing else is there, and a minus sign when asked; 22 characters at most.
char* put_scaled(char* out, std::uint64_t q, int d, bool minus) {
    char text[24];
    char* p = text + sizeof text;
    for (int k = 0; k < d; ++k, q /= 10) *--p = static_cast<char>('0' + q % 10);
    *--p = '.';
    do {
        *--p = static_cast<char>('0' + q % 10);
        q /= 10;
    } while (q != 0);
    if (minus) *--p = '-';
    const auto length = static_cast<std::size_t>(text + sizeof text - p);
    std::memcpy(out, p, length);
    return out + length;
}

}  // namespace

// The usual values take the exact integer path; the rest (2^52 and more, NaN,
// infinities, no decimals) go through the field writer in the widest field,
// which gives asterisks for what does not fit. Either way the text is the
// field's.
char* put_number(char* out, double v, int decimals) {
    std::uint64_t q;
    if (decimals >= 1 && decimals <= most_exact_decimals &&
        field::scaled_exact(std::bit_cast<std::uint64_t>(v), decimals, q))
        return put_scaled(out, q, decimals, std::signbit(v) && q != 0);
    char field[max_field_width];
    const char* end = put_real(field, v, max_field_width, decimals);
    const char* first = field;
    while (*first == ' ') ++first;  // a field always ends in a digit, a point or an asterisk
    if (decimals == 0 && end[-1] == '.') --end;  // a whole number, written as one
    const auto length = static_cast<std::size_t>(end - first);
    std::memcpy(out, first, length);
    return out + length;
}

std::string number_text(double v, int decimals) {
    char text[max_field_width];
    return std::string(text, put_number(text, v, decimals));
}

std::string field_text(double v, int width, int decimals) {
    char field[max_field_width];
    return std::string(field, put_real(field, v, width, decimals));
}

bool parse_number(std::string_view text, double& v) {
    return parse_real(text.data(), text.data() + text.size(), v) == ParseStatus::ok;
}

bool parse_whole(std::string_view text, long& v) {
    std::int32_t n;
    if (parse_integer(text.data(), text.data() + text.size(), n) != ParseStatus::ok) return false;
    v = n;
    return true;
}

}  // namespace tolvek
