#include "fields.hpp"

#include "text/real_parse.hpp"

namespace tools {

namespace {
constexpr int kWidest = tolvek::max_field_width;
}

std::string number_text(double v, int decimals) {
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

bool column_real(std::string_view line, std::size_t first, std::size_t width, double& value) {
    if (line.size() < first + width) return false;
    std::string_view text = line.substr(first, width);
    const auto begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return false;
    text = text.substr(begin, text.find_last_not_of(' ') + 1 - begin);
    return tolvek::parse_real(text.data(), text.data() + text.size(), value) ==
           tolvek::ParseStatus::ok;
}

}  // namespace tools
