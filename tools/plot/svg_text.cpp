#include "svg_text.hpp"

#include "common/fields.hpp"

namespace plot {

namespace {
constexpr int kCoordinate = 16;  // characters
}

void add_point(std::string& path, char command, double x, double y) {
    char point[2 * kCoordinate + 2];
    char* p = point;
    *p++ = command;
    p = tools::put_number<1, kCoordinate>(p, x);
    *p++ = ' ';
    p = tools::put_number<1, kCoordinate>(p, y);
    path.append(point, p);
}

std::string xml_escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace plot
